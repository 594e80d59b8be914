/*
 * Drives a scanner through SANE as a ladder of states kept in m_state: 2 is library closed, 3
 * library initialised, 4 source open, 5 enabled, 6 page started, 7 rows being read. A caller may
 * pick a source with selectDS, then calls enableDS, which climbs to 5, runs the dialog and falls
 * back to 4. Scan, pressed in that dialog, loops over ScanOnePage, which turns the source's rows
 * into a bitmap and hands it to the listener. Steps such as openDS and Scan answer -1 when called
 * out of turn; a SANE failure comes back as its status code.
 */
#include "UT_TWAIN.h"

#include "BM_PixelMap.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_TWAINListener.h"

#include <sane/sane.h>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

UT_TWAIN* UT_TWAIN::s_instance = nullptr;

namespace {

SANE_Handle ScanHandle(void* handle)
{
    return static_cast<SANE_Handle>(handle);
}

// The option's number on the open source, or -1.
int ScanOptionIndex(SANE_Handle handle, const QString& name)
{
    const QByteArray wanted = name.toLatin1();
    // Option 0 holds the number of options, so the search starts at 1; a null descriptor marks the
    // end.
    for (SANE_Int n = 1;; ++n) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, n);
        if (!option)
            return -1;
        if (option->name && wanted == option->name)
            return n;
    }
}

// The option's title as the source gives it ("Scan resolution"), or its name.
QString ScanOptionTitle(SANE_Handle handle, const QString& name)
{
    const int n = ScanOptionIndex(handle, name);
    const SANE_Option_Descriptor* option = n > 0 ? sane_get_option_descriptor(handle, n) : nullptr;
    return option && option->title && *option->title ? QString::fromUtf8(option->title) : name;
}

// The largest of a pixel's three samples of 8 or 16 bits, as 8 bits.
unsigned char ScanLargest(const unsigned char* pixel, int depth)
{
    if (depth == 16) {
        // Copied out, since a byte pointer need not be aligned for 16-bit values. The high byte is
        // kept: a largest sample of 0x1234 gives 0x12.
        std::uint16_t s[3];
        std::memcpy(s, pixel, sizeof s);
        return static_cast<unsigned char>(std::max({s[0], s[1], s[2]}) >> 8);
    }
    return std::max({pixel[0], pixel[1], pixel[2]});
}

} // namespace

UT_TWAIN* UT_TWAIN::CreateInstance()
{
    if (!s_instance) {
        s_instance = new UT_TWAIN;
        // The result is not looked at: on failure the state stays 2, and ListSources and openDS
        // try again.
        s_instance->openDSM();
    }
    return s_instance;
}

UT_TWAIN::~UT_TWAIN()
{
    closeCurrentState();
    if (s_instance == this)
        s_instance = nullptr;
}

int UT_TWAIN::openDSM()
{
    if (m_state != 2)
        return -1;
    SANE_Int version = 0;
    const SANE_Status status = sane_init(&version, nullptr);
    if (status != SANE_STATUS_GOOD)
        return int(status);
    m_state = 3;
    return 0;
}

int UT_TWAIN::closeDSM()
{
    if (m_state != 3)
        return -1;
    sane_exit();
    m_state = 2;
    return 0;
}

QStringList UT_TWAIN::ListSources()
{
    QStringList names;
    if (m_state < 3 && openDSM() != 0)
        return names;
    // The array and its strings belong to SANE and end at a null entry, so the names are copied
    // out. SANE_FALSE asks for remote devices as well as local ones.
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return names;
    for (const SANE_Device** device = devices; *device; ++device)
        names << QString::fromLatin1((*device)->name);
    return names;
}

// Only records a name: a source already open stays open, and the choice counts at the next openDS.
// Returns 1 and keeps the earlier choice when there is no source or none is picked.
int UT_TWAIN::selectDS()
{
    const QStringList sources = ListSources();
    if (sources.isEmpty())
        return 1;
    int chosen = -1;
    if (m_chooseSource) {
        chosen = m_chooseSource(sources);
    } else {
        bool accepted = false;
        const QString name = QInputDialog::getItem(
            nullptr, UT_LoadString(UT_String("IDS_UT_SELECT_SCANNER"), "UT_Strings").ToQString(), QString(),
            sources, 0, false, &accepted);
        chosen = accepted ? int(sources.indexOf(name)) : -1;
    }
    // The index may come from m_chooseSource, so both ends are checked; a negative one means no
    // choice.
    if (chosen < 0 || chosen >= sources.size())
        return 1;
    m_source = sources[chosen];
    return 0;
}

int UT_TWAIN::openDS()
{
    if (m_state > 3)
        return -1;
    if (m_state < 3)
        if (const int code = openDSM())
            return code;
    QString name = m_source;
    // With no source chosen the first one listed is opened. m_source stays empty, so the next
    // opening looks at the list afresh.
    if (name.isEmpty()) {
        const QStringList sources = ListSources();
        if (sources.isEmpty())
            return int(SANE_STATUS_INVAL);
        name = sources.front();
    }
    SANE_Handle handle = nullptr;
    const SANE_Status status = sane_open(name.toLatin1().constData(), &handle);
    if (status != SANE_STATUS_GOOD)
        return int(status);
    m_handle = handle;
    m_state = 4;
    return 0;
}

int UT_TWAIN::closeDS()
{
    if (m_state != 4)
        return -1;
    sane_close(ScanHandle(m_handle));
    m_handle = nullptr;
    m_state = 3;
    return 0;
}

int UT_TWAIN::disableDS()
{
    if (m_state != 5)
        return -1;
    // Called whether or not a page is under way; it also ends a feeder batch that ScanOnePage left
    // running.
    sane_cancel(ScanHandle(m_handle));
    m_state = 4;
    return 0;
}

// These are separate tests, not else branches: each step lowers m_state for the next, so from 5
// the calls run disableDS, closeDS and closeDSM down to 2. The order must stay, as each of them
// accepts one state only.
void UT_TWAIN::closeCurrentState()
{
    if (m_state == 5)
        disableDS();
    if (m_state == 4)
        closeDS();
    if (m_state == 3)
        closeDSM();
}

// Converts the text to the option's own type before handing it over. A fixed-point option stores
// value times 65536, so "8.5" is sent as 557056. Options that are missing, read-only or inactive,
// and types without a branch here such as buttons, give SANE_STATUS_INVAL.
int UT_TWAIN::SetOption(const QString& name, const QString& value)
{
    if (m_state < 4)
        return -1;
    SANE_Handle handle = ScanHandle(m_handle);
    const int n = ScanOptionIndex(handle, name);
    const SANE_Option_Descriptor* option = n > 0 ? sane_get_option_descriptor(handle, n) : nullptr;
    if (!option || !SANE_OPTION_IS_SETTABLE(option->cap) || !SANE_OPTION_IS_ACTIVE(option->cap))
        return int(SANE_STATUS_INVAL);
    SANE_Status status = SANE_STATUS_INVAL;
    if (option->type == SANE_TYPE_STRING) {
        // The buffer has at least the option's full size, because SANE lets a source write the
        // value it really took back into it; the zero fill ends the string.
        std::vector<char> text(std::size_t(std::max<SANE_Int>(option->size, value.size() + 1)), '\0');
        std::memcpy(text.data(), value.toLatin1().constData(), std::size_t(value.size()));
        status = sane_control_option(handle, n, SANE_ACTION_SET_VALUE, text.data(), nullptr);
    } else if (option->type == SANE_TYPE_INT || option->type == SANE_TYPE_BOOL) {
        SANE_Word word = value.toInt();
        status = sane_control_option(handle, n, SANE_ACTION_SET_VALUE, &word, nullptr);
    } else if (option->type == SANE_TYPE_FIXED) {
        SANE_Word word = SANE_FIX(value.toDouble());
        status = sane_control_option(handle, n, SANE_ACTION_SET_VALUE, &word, nullptr);
    }
    return int(status);
}

// Gives the value as text in the form SetOption takes. An empty string stands for no open source,
// an unknown option, one without a value, or a failed read.
QString UT_TWAIN::GetOption(const QString& name) const
{
    if (m_state < 4)
        return QString();
    SANE_Handle handle = ScanHandle(m_handle);
    const int n = ScanOptionIndex(handle, name);
    const SANE_Option_Descriptor* option = n > 0 ? sane_get_option_descriptor(handle, n) : nullptr;
    if (!option || option->size <= 0)
        return QString();
    std::vector<char> value(std::size_t(option->size), '\0');
    if (sane_control_option(handle, n, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
        return QString();
    if (option->type == SANE_TYPE_STRING)
        return QString::fromLatin1(value.data());
    // For an option holding several words only the first is returned.
    SANE_Word word = 0;
    std::memcpy(&word, value.data(), sizeof word);
    return option->type == SANE_TYPE_FIXED ? QString::number(SANE_UNFIX(word)) : QString::number(word);
}

QStringList UT_TWAIN::GetOptionChoices(const QString& name) const
{
    QStringList choices;
    if (m_state < 4)
        return choices;
    SANE_Handle handle = ScanHandle(m_handle);
    const int n = ScanOptionIndex(handle, name);
    const SANE_Option_Descriptor* option = n > 0 ? sane_get_option_descriptor(handle, n) : nullptr;
    if (!option)
        return choices;
    // A string list ends at a null pointer, while a word list carries its length in element 0: {3,
    // 150, 300, 600} gives "150", "300" and "600". Other constraints leave the list empty, which
    // sends the dialog on to GetOptionRange.
    if (option->constraint_type == SANE_CONSTRAINT_STRING_LIST)
        for (const SANE_String_Const* s = option->constraint.string_list; *s; ++s)
            choices << QString::fromLatin1(*s);
    else if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST)
        for (SANE_Int k = 1; k <= option->constraint.word_list[0]; ++k)
            choices << QString::number(option->type == SANE_TYPE_FIXED
                                           ? SANE_UNFIX(option->constraint.word_list[k])
                                           : option->constraint.word_list[k]);
    return choices;
}

bool UT_TWAIN::GetOptionRange(const QString& name, double& low, double& high) const
{
    if (m_state < 4)
        return false;
    SANE_Handle handle = ScanHandle(m_handle);
    const int n = ScanOptionIndex(handle, name);
    const SANE_Option_Descriptor* option = n > 0 ? sane_get_option_descriptor(handle, n) : nullptr;
    if (!option || option->constraint_type != SANE_CONSTRAINT_RANGE || !option->constraint.range ||
        !(option->type == SANE_TYPE_INT || option->type == SANE_TYPE_FIXED))
        return false;
    // Fixed-point limits are scaled back to plain numbers, so low and high are in the units
    // SetOption expects. The range's step is not reported.
    const bool fixed = option->type == SANE_TYPE_FIXED;
    low = fixed ? SANE_UNFIX(option->constraint.range->min) : option->constraint.range->min;
    high = fixed ? SANE_UNFIX(option->constraint.range->max) : option->constraint.range->max;
    return low <= high;
}

// Blocks until the dialog closes, then leaves the source open in state 4, so a second call skips
// openDS. The return value tells only whether the source could be enabled; results of the scans
// themselves are not passed on. A call while already enabled gives -1.
int UT_TWAIN::enableDS(UT_TWAINListener* listener)
{
    if (m_state < 4)
        if (const int code = openDS())
            return code;
    if (m_state != 4)
        return -1;
    m_listener = listener;
    // Set before the dialog runs, because Scan refuses any state but 5.
    m_state = 5;
    if (m_listener)
        m_listener->Start();
    if (m_runScanDialog) {
        m_runScanDialog(*this);
    } else {
        // The source's dialog: its main options, Scan and Close.
        QDialog dialog;
        dialog.setWindowTitle(GetSourceName().isEmpty() ? QStringLiteral("Scan") : GetSourceName());
        auto* form = new QFormLayout(&dialog);
        for (const char* name : {"mode", "depth", "resolution", "tl-x", "tl-y", "br-x", "br-y", "source"}) {
            const QStringList choices = GetOptionChoices(QString::fromLatin1(name));
            double low = 0.0;
            double high = 0.0;
            // A list of choices wins over a range; an option with neither gets no field.
            if (choices.isEmpty() && GetOptionRange(QString::fromLatin1(name), low, high)) {
                // A range: resolution in dots per inch, the area's corners in
                // millimetres, whole numbers as a person types them.
                auto* field = new QDoubleSpinBox(&dialog);
                field->setObjectName(QString::fromLatin1(name));
                field->setDecimals(0);
                field->setRange(low, high);
                const double current = GetOption(QString::fromLatin1(name)).toDouble();
                // Set before the signal is connected, so filling the field does not itself write
                // to the source; the comparison below does that when needed. A value of 215.4, for
                // instance, shows as 215 and is sent back as 215.
                field->setValue(current);
                // The source scans what the field shows, also where the
                // field rounded or bounded the source's own value.
                if (field->value() != current)
                    SetOption(QString::fromLatin1(name), QString::number(field->value()));
                connect(field, &QDoubleSpinBox::valueChanged, &dialog,
                        [this, option = QString::fromLatin1(name)](double value) {
                            SetOption(option, QString::number(value));
                        });
                form->addRow(ScanOptionTitle(ScanHandle(m_handle), QString::fromLatin1(name)), field);
                continue;
            }
            if (choices.isEmpty())
                continue;
            auto* box = new QComboBox(&dialog);
            box->setObjectName(QString::fromLatin1(name));
            box->addItems(choices);
            box->setCurrentText(GetOption(QString::fromLatin1(name)));
            connect(
                box, &QComboBox::currentTextChanged, &dialog,
                [this, option = QString::fromLatin1(name)](const QString& text) { SetOption(option, text); });
            form->addRow(ScanOptionTitle(ScanHandle(m_handle), QString::fromLatin1(name)), box);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
        // The action role keeps the dialog open after a click, so several scans can go to the same
        // listener before Close.
        QPushButton* scan = buttons->addButton(QStringLiteral("Scan"), QDialogButtonBox::ActionRole);
        connect(scan, &QPushButton::clicked, &dialog, [this] { Scan(); });
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        form->addRow(buttons);
        dialog.exec();
    }
    // Runs for both kinds of dialog, so each Start is paired with an End.
    closeRequest();
    return 0;
}

void UT_TWAIN::closeRequest()
{
    // The source is stopped before the listener hears End, so no page can follow it. The listener
    // is then forgotten, as it is borrowed for one enableDS call only.
    if (m_state == 5)
        disableDS();
    if (m_listener)
        m_listener->End();
    m_listener = nullptr;
}

int UT_TWAIN::Scan()
{
    if (m_state != 5)
        return -1;
    bool more = true;
    int code = 0;
    // Stops at the first failure or when a page reports no successor. Pages already handed to the
    // listener stay there.
    while (more && code == 0)
        code = ScanOnePage(more);
    // An empty feeder ends the scan.
    return code == int(SANE_STATUS_NO_DOCS) ? 0 : code;
}

int UT_TWAIN::ScanOnePage(bool& more)
{
    // Cleared first, so that every early return ends the loop in Scan, also those that give 0.
    more = false;
    SANE_Handle handle = ScanHandle(m_handle);
    // States 6 and 7 make a nested Scan answer -1 while a page is in progress; each return below
    // puts 5 back.
    m_state = 6;
    SANE_Status status = sane_start(handle);
    SANE_Parameters page{};
    if (status == SANE_STATUS_GOOD)
        status = sane_get_parameters(handle, &page);
    if (status != SANE_STATUS_GOOD) {
        sane_cancel(handle);
        m_state = 5;
        return int(status);
    }
    const bool colour = page.format == SANE_FRAME_RGB;
    const bool grey = page.format == SANE_FRAME_GRAY;
    const int depth = page.depth;
    const bool wantsGrey = m_listener && m_listener->Wants8bitGrayScale();
    std::unique_ptr<BM_UncompressedBitmap> bitmap;
    // SANE reports -1 lines when the height is not known beforehand; that becomes 0 here, and the
    // page is dropped below.
    const auto width = std::uint32_t(std::max(0, page.pixels_per_line));
    const auto height = std::uint32_t(std::max(0, page.lines));
    try {
        // Picks the bitmap by what arrives: 8 or 16-bit grey goes to Gray8, 1-bit to Pixel1,
        // colour to Rgb24, and anything to Gray8 if the listener asks for it. Sources that send
        // red, green and blue as separate frames are not served.
        if (width == 0 || height == 0 || !(grey || colour) || !(depth == 1 || depth == 8 || depth == 16) ||
            (colour && depth == 1))
            bitmap.reset();
        else if (wantsGrey || (grey && depth != 1))
            bitmap = std::make_unique<BM_PixelMap<BM_PixelGray8>>(width, height);
        else if (grey)
            bitmap = std::make_unique<BM_PixelMap<BM_Pixel1>>(width, height);
        else
            bitmap = std::make_unique<BM_PixelMap<BM_PixelRgb24>>(width, height);
    } catch (const std::bad_alloc&) {
        UT_ErrorMessage(UT_LoadString(UT_String("IDS_OUT_OF_MEM_SCAN"), "UT_Strings"));
        bitmap.reset();
    }
    if (!bitmap) {
        // A page no bitmap serves is dropped; the source stays enabled.
        sane_cancel(handle);
        m_state = 5;
        return 0;
    }
    m_state = 7;
    const int bytesPerRow = page.bytes_per_line;
    std::vector<unsigned char> row(std::size_t(std::max(1, bytesPerRow)));
    std::size_t filled = 0;
    int y = 0;
    SANE_Status read = SANE_STATUS_GOOD;
    while (y < int(height)) {
        SANE_Int got = 0;
        // A read may return any part of a row, so bytes gather until the row is full. With 2480
        // bytes per row, reads of 2000 and 480 make one row; asking only for the remainder keeps a
        // read from running into the next.
        read = sane_read(handle, row.data() + filled, SANE_Int(row.size() - filled), &got);
        if (read != SANE_STATUS_GOOD)
            break;
        filled += std::size_t(got);
        if (filled == row.size()) {
            CopyImageData(colour, depth, int(width), bytesPerRow, y, 1, bitmap.get(), row.data());
            ++y;
            filled = 0;
        }
    }
    // A page cut short is freed, not handed over. A cancel during reading counts as a normal end
    // and gives 0; other causes return their status and stop Scan.
    const bool complete = y == int(height) && (read == SANE_STATUS_GOOD || read == SANE_STATUS_EOF);
    if (!complete) {
        sane_cancel(handle);
        m_state = 5;
        return read == SANE_STATUS_CANCELLED ? 0 : int(read);
    }
    // Ownership passes to the listener here; without one the bitmap is freed on return.
    if (m_listener)
        m_listener->AddImage(bitmap.release());
    // A feeder gives the next page on the next start; a flatbed, one.
    const QString source = GetOption(QStringLiteral("source"));
    // "Automatic Document Feeder" asks for another page, "Flatbed" does not, nor does a source
    // without this option. The cancel is held back while more pages are due, since it would end
    // the batch; the last start then fails with SANE_STATUS_NO_DOCS, is cancelled there, and Scan
    // turns it into 0.
    more = source.contains(QStringLiteral("Feeder"), Qt::CaseInsensitive) ||
           source.contains(QStringLiteral("ADF"), Qt::CaseInsensitive);
    if (!more)
        sane_cancel(handle);
    m_state = 5;
    return 0;
}

// Converts rows into the bitmap, with y the target of the first one. Rows and pixels beyond the
// bitmap are cut off, and a pairing of formats without a branch here leaves the bitmap unchanged.
void UT_TWAIN::CopyImageData(bool colour, int depth, int width, int bytesPerRow, int y, int rows,
                             BM_UncompressedBitmap* bitmap, const unsigned char* buffer)
{
    if (!bitmap || width <= 0)
        return;
    const unsigned format = bitmap->GetPixelFormat();
    const int w = std::min(width, int(bitmap->GetWidth()));
    for (int r = 0; r < rows && y + r < int(bitmap->GetHeight()); ++r) {
        const unsigned char* from = buffer + std::size_t(r) * std::size_t(bytesPerRow);
        unsigned char* to = bitmap->GetPixelAddressAt(0, std::uint32_t(y + r));
        if (format == BM_PixelGray8::kFormat) {
            for (int x = 0; x < w; ++x) {
                // Colour becomes grey by its strongest sample: (200, 40, 10) gives 200. The step
                // is 3 bytes a pixel at depth 8 and 6 at depth 16. In 1-bit rows the leftmost
                // pixel is the top bit, so x = 10 is read from byte 1, shifted down by 5.
                if (colour)
                    to[x] = ScanLargest(from + x * 3 * (depth / 8), depth);
                else if (depth == 1)
                    to[x] = (from[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255; // 1 is black
                else if (depth == 16) {
                    std::uint16_t s;
                    std::memcpy(&s, from + 2 * x, 2);
                    to[x] = static_cast<unsigned char>(s >> 8);
                } else
                    to[x] = from[x];
            }
        } else if (format == BM_Pixel1::kFormat && !colour && depth == 1) {
            // Here a set bit is white.
            for (int k = 0; k < (w + 7) / 8; ++k)
                to[k] = static_cast<unsigned char>(~from[k]);
        } else if (format == BM_PixelRgb24::kFormat && colour) {
            if (depth == 8) {
                std::memcpy(to, from, std::size_t(w) * 3);
            } else if (depth == 16) {
                // Runs over samples, not pixels, keeping the high byte of each.
                for (int x = 0; x < w * 3; ++x) {
                    std::uint16_t s;
                    std::memcpy(&s, from + 2 * x, 2);
                    to[x] = static_cast<unsigned char>(s >> 8);
                }
            }
        }
    }
}
