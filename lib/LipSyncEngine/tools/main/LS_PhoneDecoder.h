#pragma once
// pocketsphinx's phone decoding (its en-us acoustic model and phone language
// model) of 8000 Hz speech, brought to its model's 16000 Hz, its phones mapped to mouths: the yardstick the
// accuracy tests and benchmarks report beside the engine's own results.

#include <pocketsphinx.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
// pocketsphinx keeps a small block of its set-up to the end of the process.
#define LS_SPHINX_KEEPS_MEMORY __lsan::ScopedDisabler const sphinxKeeps
#else
#define LS_SPHINX_KEEPS_MEMORY
#endif

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace lipsync {

// ARPAbet phones to mouths, as the espeak-ng table maps their sounds.
inline char LS_SphinxPhoneLetter(std::string const& phone)
{
    static std::map<std::string, char> const table = {
        {"P", 'A'},  {"B", 'A'},  {"M", 'A'},  {"EH", 'C'}, {"AE", 'C'}, {"AY", 'C'}, {"ER", 'C'},
        {"EY", 'C'}, {"AA", 'D'}, {"AH", 'D'}, {"AW", 'D'}, {"AO", 'E'}, {"OY", 'E'}, {"UW", 'F'},
        {"UH", 'F'}, {"OW", 'F'}, {"W", 'F'},  {"F", 'G'},  {"V", 'G'},
    };
    if (phone.empty() || phone == "SIL" || phone[0] == '+' || phone[0] == '<')
        return 'X';
    auto found = table.find(phone);
    return found == table.end() ? 'B' : found->second;
}

class LS_PhoneDecoder
{
public:
    explicit LS_PhoneDecoder(std::string const& model)
    {
        LS_SPHINX_KEEPS_MEMORY;
        std::string const hmm = model + "/en-us";
        std::string const phones = model + "/en-us-phone.lm.bin";
        m_config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-allphone", phones.c_str(),
                               "-logfn", "/dev/null", "-backtrace", "no", nullptr);
        if (!m_config)
            throw std::runtime_error("pocketsphinx: bad configuration");
        m_decoder = ps_init(m_config);
        if (!m_decoder) {
            cmd_ln_free_r(m_config);
            throw std::runtime_error("pocketsphinx cannot load " + model);
        }
    }
    ~LS_PhoneDecoder()
    {
        LS_SPHINX_KEEPS_MEMORY;
        ps_free(m_decoder);
        cmd_ln_free_r(m_config);
    }
    LS_PhoneDecoder(LS_PhoneDecoder const&) = delete;
    LS_PhoneDecoder& operator=(LS_PhoneDecoder const&) = delete;

    // One mouth code per scene frame at fps.
    std::vector<int> Codes(std::vector<short> const& samples, double fps)
    {
        // Its model is made for 16000 Hz: the same sound, every other sample
        // interpolated.
        std::vector<short> doubled;
        doubled.reserve(samples.size() * 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            doubled.push_back(samples[i]);
            int const next = i + 1 < samples.size() ? samples[i + 1] : samples[i];
            doubled.push_back(static_cast<short>((samples[i] + next) / 2));
        }
        LS_SPHINX_KEEPS_MEMORY;
        ps_start_utt(m_decoder);
        ps_process_raw(m_decoder, doubled.data(), doubled.size(), FALSE, TRUE);
        ps_end_utt(m_decoder);
        std::vector<char> perFrame; // 100 per second
        for (ps_seg_t* seg = ps_seg_iter(m_decoder); seg; seg = ps_seg_next(seg)) {
            int first = 0, last = 0;
            ps_seg_frames(seg, &first, &last);
            char const letter = LS_SphinxPhoneLetter(ps_seg_word(seg));
            if (static_cast<int>(perFrame.size()) < last + 1)
                perFrame.resize(static_cast<std::size_t>(last + 1), 'X');
            for (int f = std::max(first, 0); f <= last; ++f)
                perFrame[static_cast<std::size_t>(f)] = letter;
        }
        std::vector<int> codes;
        auto const frames = static_cast<std::size_t>(samples.size() / 8000.0 * fps);
        for (std::size_t f = 0; f < frames; ++f) {
            auto const at = static_cast<std::size_t>((f + 0.5) / fps * 100.0);
            char const letter = at < perFrame.size() ? perFrame[at] : 'X';
            codes.push_back(letter == 'X' ? 8 : letter - 'A' + 1);
        }
        return codes;
    }

private:
    cmd_ln_t* m_config = nullptr;
    ps_decoder_t* m_decoder = nullptr;
};

} // namespace lipsync
