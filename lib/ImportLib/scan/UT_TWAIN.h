#pragma once
// The program's one scanner connection, on SANE: the connection's state
// (2 nothing open, 3 SANE started, 4 a source open, 5 the source's scan
// dialog up, 6 and 7 while pages come in), the choice of the source among
// the devices SANE finds, the source's options, and the scans, each page
// converted into a bitmap and handed to a listener. 1-bit pages come as
// SANE gives them, 1 for black; 16-bit samples in the machine's byte order.
// Operations answer 0, a SANE status, or -1 in the wrong state.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class BM_UncompressedBitmap;
class UT_TWAINListener;

class UT_TWAIN : public QObject
{
    Q_OBJECT
public:
    // The single connection, made on the first call (which starts SANE).
    static UT_TWAIN* CreateInstance();
    static UT_TWAIN* GetInstance() { return s_instance; }
    ~UT_TWAIN() override;

    int GetState() const { return m_state; }
    int openDSM();
    int closeDSM();
    // The devices SANE finds, as "name" entries ("test:0").
    QStringList ListSources();
    // Lets the user choose among the devices; the choice becomes the source.
    // 0 when one was chosen, 1 when cancelled or when there is none.
    int selectDS();
    int openDS();
    int closeDS();
    // Shows the open source's scan dialog (its options and Scan, Close) and
    // returns once the user has closed it; the listener gets Start, the
    // pages of every scan and End.
    int enableDS(UT_TWAINListener* listener);
    int disableDS();
    void closeCurrentState();

    // The source openDS opens; empty: the first device found.
    void SetSourceName(const QString& name) { m_source = name; }
    const QString& GetSourceName() const { return m_source; }
    // An option of the open source by its SANE name ("mode", "depth",
    // "resolution", "source", ...), the value as its text.
    int SetOption(const QString& name, const QString& value);
    QString GetOption(const QString& name) const;
    QStringList GetOptionChoices(const QString& name) const;
    // The bounds of an option given as a range (resolution, the scan area's
    // corners); false for any other option.
    bool GetOptionRange(const QString& name, double& low, double& high) const;
    // One scan while the source is enabled: every page the source gives
    // (all of a feeder's), each to the listener. 0, or the failing status.
    int Scan();

    // Stands in for the user in selectDS and in the scan dialog (tests).
    std::function<int(const QStringList&)> m_chooseSource;
    std::function<void(UT_TWAIN&)> m_runScanDialog;

    // One strip of rows of a page (bytesPerRow each) from row y on, into
    // the bitmap: grey (8), 1-bit (0x101) or RGB 24-bit (0x1818), from SANE
    // grey or RGB data of 1, 8 or 16 bits a sample.
    static void CopyImageData(bool colour, int depth, int width, int bytesPerRow, int y, int rows,
                              BM_UncompressedBitmap* bitmap, const unsigned char* buffer);

public Q_SLOTS:
    void closeRequest();

private:
    UT_TWAIN() = default;
    int ScanOnePage(bool& more);

    static UT_TWAIN* s_instance;
    int m_state = 2;
    QString m_source;
    void* m_handle = nullptr;
    UT_TWAINListener* m_listener = nullptr;
};
