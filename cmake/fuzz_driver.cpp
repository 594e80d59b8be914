// Runs a fuzz target (LLVMFuzzerTestOneInput) without libFuzzer, so that the
// sanitized build of the tests can exercise it with the libraries it has
// already built:
//
//   <target> [-seconds=N] [-seed=N] [-max_len=N] [-timeout=N]
//            [-artifact_dir=DIR] <corpus folder>...   every seed, then mutants
//   <target> <file>...                                   replays those inputs
//
// Mutants come from a fixed-seeded generator, so a run repeats exactly. An
// input that crashes, trips a sanitizer or takes more processor time than the
// timeout is written to the artifact folder as crash-<hash> or timeout-<hash>
// and the program fails. There is no coverage feedback: long runs use the
// libFuzzer build (see cmake/Fuzz.cmake).

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Options
{
    double seconds = 10;
    std::uint64_t seed = 1;
    std::size_t maxLength = 8192;
    unsigned timeout = 10;
    std::string artifactDir = ".";
    std::vector<std::string> corpora;
    std::vector<std::string> files;
};

// What the handlers write out: the input being run, kept where a signal
// handler may read it without allocating.
const std::uint8_t* g_input = nullptr;
std::size_t g_inputSize = 0;
char g_artifactDir[4096] = ".";
volatile std::sig_atomic_t g_saved = 0;
// A replayed input is a file already.
bool g_replaying = false;

void AppendText(char* out, std::size_t capacity, const char* text)
{
    std::size_t used = std::strlen(out);
    while (*text && used + 1 < capacity)
        out[used++] = *text++;
    out[used] = '\0';
}

// Writes the current input once; async-signal-safe.
void SaveInput(const char* kind)
{
    if (g_saved || !g_input || g_replaying)
        return;
    g_saved = 1;
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < g_inputSize; ++i)
        hash = (hash ^ g_input[i]) * 1099511628211ull;
    char hex[17];
    for (int i = 15; i >= 0; --i, hash >>= 4)
        hex[i] = "0123456789abcdef"[hash & 15];
    hex[16] = '\0';
    char path[sizeof(g_artifactDir) + 64] = "";
    AppendText(path, sizeof(path), g_artifactDir);
    AppendText(path, sizeof(path), "/");
    AppendText(path, sizeof(path), kind);
    AppendText(path, sizeof(path), "-");
    AppendText(path, sizeof(path), hex);
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    std::size_t written = 0;
    while (written < g_inputSize) {
        const ssize_t n = write(fd, g_input + written, g_inputSize - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    close(fd);
    const char note[] = "\nfuzz: input saved as ";
    (void)!write(STDERR_FILENO, note, sizeof(note) - 1);
    (void)!write(STDERR_FILENO, path, std::strlen(path));
    (void)!write(STDERR_FILENO, "\n", 1);
}

void OnDeath()
{
    SaveInput("crash");
}

void OnSignal(int signal)
{
    const bool timeout = signal == SIGPROF || signal == SIGALRM;
    SaveInput(timeout ? "timeout" : "crash");
    if (timeout) {
        const char note[] = "fuzz: an input took longer than the timeout\n";
        (void)!write(STDERR_FILENO, note, sizeof(note) - 1);
        _exit(70);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallHandlers()
{
    // A sanitizer reports faults itself and then calls back; without one the
    // faults come here.
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(OnDeath);
    } else {
        for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            std::signal(signal, OnSignal);
    }
    // Failed assertions and uncaught exceptions end in abort().
    std::signal(SIGABRT, OnSignal);
    std::signal(SIGPROF, OnSignal);
    std::signal(SIGALRM, OnSignal);
}

// The timeout counts the processor time the process spends: on a machine
// shared with other builds an input's time on the clock measures the
// neighbours' load as much as the input. An input that waits without working
// still ends, at ten times the timeout on the clock.
void ArmTimeout(unsigned seconds)
{
    itimerval timer{};
    timer.it_value.tv_sec = seconds;
    setitimer(ITIMER_PROF, &timer, nullptr);
    alarm(10 * seconds);
}

void Run(const Bytes& input, unsigned timeout)
{
    // A copy of exactly the input's size, so that reading past it is caught.
    const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[input.size() ? input.size() : 1]);
    std::copy(input.begin(), input.end(), copy.get());
    g_input = copy.get();
    g_inputSize = input.size();
    ArmTimeout(timeout);
    LLVMFuzzerTestOneInput(copy.get(), input.size());
    ArmTimeout(0);
    g_input = nullptr;
}

bool ReadFile(const std::filesystem::path& path, Bytes& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Byte-level mutations in the manner of general-purpose fuzzers.
class Mutator
{
public:
    Mutator(std::uint64_t seed, std::size_t maxLength) : m_random(seed), m_maxLength(maxLength) {}

    Bytes Mutate(const std::vector<Bytes>& seeds)
    {
        Bytes data = seeds[Below(seeds.size())];
        const std::size_t count = 1 + Below(4);
        for (std::size_t i = 0; i < count; ++i)
            MutateOnce(data, seeds);
        if (data.size() > m_maxLength)
            data.resize(m_maxLength);
        return data;
    }

private:
    std::size_t Below(std::size_t n) { return n ? m_random() % n : 0; }

    void MutateOnce(Bytes& data, const std::vector<Bytes>& seeds)
    {
        switch (Below(data.empty() ? 1 : 7)) {
        case 0: // insert bytes
            data.insert(data.begin() + Below(data.size() + 1), 1 + Below(4), RandomByte());
            break;
        case 1: // flip a bit
            data[Below(data.size())] ^= std::uint8_t(1u << Below(8));
            break;
        case 2: // replace a byte
            data[Below(data.size())] = RandomByte();
            break;
        case 3: { // erase a run
            const std::size_t at = Below(data.size());
            const std::size_t length = 1 + Below(std::min<std::size_t>(data.size() - at, 16));
            data.erase(data.begin() + at, data.begin() + at + length);
            break;
        }
        case 4: { // splice in a piece of another seed
            const Bytes& other = seeds[Below(seeds.size())];
            if (other.empty())
                break;
            const std::size_t from = Below(other.size());
            const std::size_t length = 1 + Below(other.size() - from);
            data.insert(data.begin() + Below(data.size() + 1), other.begin() + from,
                        other.begin() + from + length);
            break;
        }
        case 5: { // repeat a chunk
            const std::size_t at = Below(data.size());
            const std::size_t length = 1 + Below(std::min<std::size_t>(data.size() - at, 32));
            const Bytes chunk(data.begin() + at, data.begin() + at + length);
            for (std::size_t times = 1 + Below(8); times > 0; --times)
                data.insert(data.begin() + at, chunk.begin(), chunk.end());
            break;
        }
        default: // an interesting value, little or big endian
            WriteInteresting(data);
            break;
        }
    }

    void WriteInteresting(Bytes& data)
    {
        static constexpr std::array<std::uint32_t, 13> kValues = {
            0,      1,      0x7f,    0x80,       0xff,       0x100,     0x7fff,
            0x8000, 0xffff, 0x10000, 0x7fffffff, 0x80000000, 0xffffffff};
        static constexpr std::array<std::size_t, 3> kWidths = {1, 2, 4};
        const std::uint32_t value = kValues[Below(kValues.size())];
        const std::size_t width = std::min(kWidths[Below(kWidths.size())], data.size());
        const std::size_t at = Below(data.size() - width + 1);
        const bool bigEndian = Below(2) == 0;
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t shift = 8 * (bigEndian ? width - 1 - i : i);
            data[at + i] = std::uint8_t(value >> shift);
        }
    }

    std::uint8_t RandomByte() { return std::uint8_t(m_random()); }

    std::mt19937_64 m_random;
    std::size_t m_maxLength;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&](const char* name) -> const char* {
            const std::size_t length = std::strlen(name);
            return argument.compare(0, length, name) == 0 ? argv[i] + length : nullptr;
        };
        if (const char* v = value("-seconds="))
            options.seconds = std::atof(v);
        else if (const char* v = value("-seed="))
            options.seed = std::strtoull(v, nullptr, 10);
        else if (const char* v = value("-max_len="))
            options.maxLength = std::strtoull(v, nullptr, 10);
        else if (const char* v = value("-timeout="))
            options.timeout = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
        else if (const char* v = value("-artifact_dir="))
            options.artifactDir = v;
        else if (!argument.empty() && argument[0] == '-') {
            std::fprintf(stderr, "fuzz: unknown option %s\n", argv[i]);
            return false;
        } else if (std::filesystem::is_directory(argument))
            options.corpora.push_back(argument);
        else
            options.files.push_back(argument);
    }
    return true;
}

// Every file of the corpus folders, in name order so that runs repeat.
std::vector<Bytes> ReadSeeds(const std::vector<std::string>& corpora)
{
    std::vector<std::filesystem::path> paths;
    for (const std::string& corpus : corpora)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus))
            if (entry.is_regular_file())
                paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<Bytes> seeds;
    for (const auto& path : paths) {
        Bytes data;
        if (ReadFile(path, data))
            seeds.push_back(std::move(data));
    }
    return seeds;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    std::filesystem::create_directories(options.artifactDir);
    g_artifactDir[0] = '\0';
    AppendText(g_artifactDir, sizeof(g_artifactDir), options.artifactDir.c_str());
    InstallHandlers();
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    if (!options.files.empty()) {
        g_replaying = true;
        for (const std::string& file : options.files) {
            Bytes data;
            if (!ReadFile(file, data)) {
                std::fprintf(stderr, "fuzz: cannot read %s\n", file.c_str());
                return 2;
            }
            std::fprintf(stderr, "fuzz: running %s (%zu bytes)\n", file.c_str(), data.size());
            Run(data, options.timeout);
        }
        return 0;
    }

    std::vector<Bytes> seeds = ReadSeeds(options.corpora);
    for (const Bytes& seed : seeds)
        Run(seed, options.timeout);
    if (seeds.empty())
        seeds.emplace_back();
    Mutator mutator(options.seed, options.maxLength);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
    std::size_t runs = seeds.size();
    while (std::chrono::steady_clock::now() < end) {
        Run(mutator.Mutate(seeds), options.timeout);
        ++runs;
    }
    std::fprintf(stderr, "fuzz: %zu inputs from %zu seeds, no failure\n", runs, seeds.size());
    return 0;
}
