// A short film made end to end through the real program by a person on a
// display of their own, with real pointer and key input, in the order an
// animator works: a new project; four drawings drawn with the brush and
// exposed over 12 frames from the exposure sheet; a parent peg keyed at
// frames 1 and 12 with the transform tool; a middle key added, dragged and
// eased in the Function Editor; a camera move; speech made here imported as
// a sound element and lip-synced; playback followed in the exposure sheet
// and the timeline; saved, quit and reopened; exported as a QuickTime
// movie, a PNG sequence, a PDF of a drawing and a Flash movie, which comes
// back into a new scene; a template saved from the cells and dropped into
// that scene on the exposure sheet. Each step is a case of its own (the
// film is made once a run, XRV_FilmMaker.h), checked on the screen and in
// the project saved after it, read back here; the files for other programs
// are read by those programs and compared with the program's own render.
// Screenshots are kept in the build folder ("screenshots/film-*.png").
#include "XRV_ElementMenu.h"
#include "XRV_FilmMaker.h"
#include "XRV_ProgramLauncher.h"
#include "XRV_SavedFilm.h"

#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "AS_SoundLevel.h"
#include "C3DFunction.h"
#include "CDopeSheetObj.h"
#include "CFunctionBase.h"

#include "flaRuffleInstall.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

// Named apart: the folder's sources are compiled together.
namespace xrv_film {

constexpr const char* kFilmName = "Walk";
constexpr int kFilmFrames = 12;

// Places in the main window, from its top-left corner (the fonts and the
// layout of the virtual display do not change).
const QPoint kFileMenu(18, 8);
const QPoint kPlayMenu(137, 8);
const QPoint kElementMenu(189, 8);
const QPoint kWindowMenu(296, 8);
// The start page's name field and its Create button.
const QPoint kStartName(420, 325);
const QPoint kStartCreate(518, 456);
// The tabs of the dock at the bottom, inside each tab whatever the
// timeline's title ("Timeline - Scene - Frame 12" is wider than "... 1").
const QPoint kTimelineTab(70, 804);
const QPoint kSheetTab(270, 804);
const QPoint kFunctionEditorTab(415, 804);
// The dock's contents under its title.
const QRect kDock(2, 495, 660, 295);
// The drawing view's canvas, well inside it.
const QRect kDrawingCanvas(150, 140, 420, 280);
// The exposure sheet: the middle of the first cell, the steps to the next
// column and row, and the grid's cells.
const QPoint kSheetFirstCell(83, 589);
constexpr int kSheetColumnStep = 100;
constexpr int kSheetRowStep = 20;
const QRect kSheetGrid(34, 579, 400, 200);
// The timeline's first row header and the step to the next row.
const QPoint kTimelineRow(120, 555);
constexpr int kTimelineRowStep = 19;
// Where the floating camera and top views are put: over the drawing view.
const QPoint kFloatingViewPlace(172, 78);
// The transform tool's place on the scene tool palette.
constexpr int kTransformToolPlace = 1;
// The timeline's band of frame marks above its rows.
const QRect kTimelineMarks(240, 515, 470, 35);
// Items of the Window menu and of the Play menu, from the menu's top-left corner.
const QPoint kCameraViewItem(60, 80);
const QPoint kTopViewItem(60, 124);
const QPoint kPlayItem(40, 9);
const QPoint kFirstFrameItem(40, 75);
const QPoint kLastFrameItem(40, 97);
// The function editor's tool bar: fit, the east-west projection, the curve
// picker and the ease presets' arrow; its canvas.
const QPoint kFitButton(123, 538);
const QPoint kEastWestButton(399, 538);
const QPoint kCurvePicker(284, 537);
const QPoint kEaseArrow(454, 540);
const QPoint kEaseInOutItem(60, 53);
const QRect kCurveCanvas(14, 560, 516, 182);
// The exposure sheet's button of a new sound element, and the sound
// cells' menu items.
const QPoint kSoundElementButton(89, 541);
const QPoint kImportSoundItem(80, 347);
const QPoint kShowLipSyncItem(80, 369);
// The menu of a lip-synced sound cell: Edit Sound, after the eight mouths.
const QPoint kEditSoundItem(80, 503);
const QString kSoundEditorTitle = QStringLiteral("^Sound Element Editor$");
// The export dialog, from its top-left corner: the format list, the frames
// from and to, the player's check box.
const QPoint kExportFormat(234, 47);
const QPoint kExportCurrentScene(30, 173);
const QPoint kExportFromChoice(278, 161);
const QPoint kExportFromField(362, 161);
const QPoint kExportToField(447, 161);
const QPoint kExportPlayerBox(18, 251);
// The File menu's Export Drawing to PDF and the Window menu's Scene Manager.
const QPoint kPdfItem(70, 301);
const QPoint kSceneManagerItem(60, 350);
// Where the scene manager is put (over the pen panel), and its rows.
const QPoint kSceneManagerPlace(700, 560);
constexpr int kSceneRowTop = 25;
constexpr int kSceneRowStep = 16;
// The Library window: its tab at the right, its tree with the local
// library's row, its item list with a place of it that holds no item.
const QPoint kLibraryTab(1009, 264);
const QRect kLibraryTree(710, 262, 106, 176);
const QPoint kLocalLibraryRow(781, 294);
const QRect kLibraryList(868, 116, 124, 334);
const QPoint kLibraryListEmpty(900, 380);
// The list's first item.
const QPoint kLibraryFirstItem(930, 124);
// Items of the drawing cells' menu, from its top-left corner.
const QPoint kSetExposureTo3(80, 257);

QString ShotPath(int step, const QString& name)
{
    return QStringLiteral(CELVANE_SCREENSHOTS "/film-%1-%2.png").arg(step, 2, 10, QLatin1Char('0')).arg(name);
}

bool IsDark(QRgb p)
{
    return qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80;
}

// A cell name's text, dark on the cell's white or light blue.
bool IsInk(QRgb p)
{
    return qGray(p) < 150;
}

int DarkIn(const QImage& image)
{
    return XRV_DesktopUser::CountPixels(image, image.rect(), IsDark);
}

// A drawing's stroke in a scene view: black pixels whose 2 x 2 block is
// black too (the brush's strokes are thicker than the one-pixel box and
// handles a chosen level shows, and the camera frame is dark red).
bool IsStrokeBlack(QRgb p)
{
    return qRed(p) < 70 && qGreen(p) < 70 && qBlue(p) < 70 && std::abs(qRed(p) - qBlue(p)) < 25;
}
std::vector<QPoint> StrokeCore(const QImage& image, const QRect& area)
{
    std::vector<QPoint> core;
    const QRect inside = area.intersected(image.rect().adjusted(0, 0, -1, -1));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            bool black = true;
            for (int dy = 0; dy <= 1 && black; ++dy)
                for (int dx = 0; dx <= 1 && black; ++dx)
                    black = IsStrokeBlack(image.pixel(x + dx, y + dy));
            if (black)
                core.push_back(QPoint(x, y));
        }
    return core;
}
// The middle of the stroke, or (-1, -1).
QPointF StrokeMiddle(const QImage& image, const QRect& area)
{
    const std::vector<QPoint> core = StrokeCore(image, area);
    if (core.empty())
        return QPointF(-1, -1);
    QPointF sum;
    for (const QPoint& p : core)
        sum += p;
    return sum / double(core.size());
}
// The stroke's pixel nearest its middle, or (-1, -1).
QPoint StrokePoint(const QImage& image, const QRect& area)
{
    const std::vector<QPoint> core = StrokeCore(image, area);
    const QPointF middle = StrokeMiddle(image, area);
    QPoint best(-1, -1);
    double bestDistance = -1;
    for (const QPoint& p : core) {
        const double d = QLineF(middle, p).length();
        if (bestDistance < 0 || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

// The function editor's colours: the curve's green, a key's dark red, the
// selected key's magenta.
bool IsCurve(QRgb p)
{
    return qGreen(p) > 120 && qRed(p) < 100 && qBlue(p) < 100;
}
bool IsKey(QRgb p)
{
    return (qRed(p) > 90 && qGreen(p) < 40 && qBlue(p) < 40) ||
           (qRed(p) > 180 && qBlue(p) > 180 && qGreen(p) < 80);
}
bool IsSelectedKey(QRgb p)
{
    return qRed(p) > 180 && qBlue(p) > 180 && qGreen(p) < 80;
}

// The middles of the key squares of the picture, left to right (pixels of
// one square lie within 6 columns of each other).
std::vector<QPoint> KeySquares(const QImage& image, bool (*wanted)(QRgb) = IsKey)
{
    std::vector<std::pair<QPoint, long>> squares;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            if (!wanted(image.pixel(x, y)))
                continue;
            auto near = std::find_if(squares.begin(), squares.end(), [&](const auto& square) {
                return std::abs(square.first.x() / std::max(1L, square.second) - x) <= 6;
            });
            if (near == squares.end())
                squares.push_back({QPoint(x, y), 1});
            else {
                near->first += QPoint(x, y);
                ++near->second;
            }
        }
    std::vector<QPoint> middles;
    for (const auto& [sum, n] : squares)
        if (n >= 9)
            middles.push_back(sum / int(n));
    return middles;
}

// The column of the canvas's current-frame line, or -1.
int FrameLineColumn(const QImage& image)
{
    int best = -1, most = 0;
    for (int x = 0; x < image.width(); ++x) {
        int blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            blue += qBlue(p) > 100 && qRed(p) < 60 && qGreen(p) < 60 ? 1 : 0;
        }
        if (blue > most) {
            most = blue;
            best = x;
        }
    }
    return most > image.height() / 4 ? best : -1;
}

// The middle of the key pixels within 6 columns of the column, or (-1, -1).
QPoint KeyNear(const QImage& image, int column)
{
    long sx = 0, sy = 0, n = 0;
    for (int x = std::max(0, column - 6); x <= std::min(image.width() - 1, column + 6); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (IsKey(image.pixel(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    return n > 3 ? QPoint(int(sx / n), int(sy / n)) : QPoint(-1, -1);
}

// The topmost curve pixel of the column, or -1.
int CurveRowAt(const QImage& image, int x)
{
    for (int y = 0; y < image.height(); ++y)
        if (IsCurve(image.pixel(x, y)))
            return y;
    return -1;
}

// A selected peg's red ring in a scene view: its rightmost pixel, or (-1, -1).
bool IsRingRed(QRgb p)
{
    return qRed(p) > 180 && qGreen(p) < 70 && qBlue(p) < 70;
}
QPoint RingEdge(const QImage& image)
{
    QPoint edge(-1, -1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsRingRed(image.pixel(x, y)) && x > edge.x())
                edge = QPoint(x, y);
    return edge;
}

// Runs a program of the test tools: its exit code, its output and errors.
struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
};
ToolRun RunTool(const QString& program, const QStringList& arguments, int ms = 120000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(ms)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAll();
    return run;
}

// ffprobe's streams of the file, as JSON objects.
QJsonArray ProbedStreams(const QString& file)
{
    const ToolRun probe =
        RunTool(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                 QStringLiteral("-show_streams"), QStringLiteral("-of"), QStringLiteral("json"), file});
    EXPECT_EQ(probe.exitCode, 0) << probe.out.toStdString();
    return QJsonDocument::fromJson(probe.out).object()[QStringLiteral("streams")].toArray();
}

QJsonObject StreamOf(const QJsonArray& streams, const QString& type)
{
    for (const QJsonValue& stream : streams)
        if (stream.toObject()[QStringLiteral("codec_type")].toString() == type)
            return stream.toObject();
    return {};
}

// The person at the program, and everything the film's steps share.
class Film
{
public:
    Film();
    ~Film()
    {
        if (m_program.state() != QProcess::NotRunning)
            XRV_StopProgram(m_program);
    }

    XRV_FilmMaker& Maker() { return m_maker; }

private:
    struct StepOfFilm
    {
        const char* name;
        void (Film::*make)();
    };
    static const StepOfFilm kSteps[];
    std::vector<XRV_FilmMaker::Step> Steps();

    void NewProject();
    void Drawings();
    void Exposure();
    void ParentPeg();
    void FunctionEditor();
    void CameraMove();
    void LipSync();
    void SoundEditor();
    void Playback();
    void SaveAndReopen();
    void Movie();
    void ImageSequence();
    void Pdf();
    void Swf();
    void SwfImport();
    void TemplateSaved();
    void TemplateDropped();

    // Helpers of the steps.
    QPoint At(QPoint inMain) const { return m_main.topLeft() + inMain; }
    QRect In(QRect inMain) const { return inMain.translated(m_main.topLeft()); }
    void Shot(const QString& name, const QRect& area = QRect()) const
    {
        XRV_SaveShot(m_user.Look(area), ShotPath(m_step, name));
    }
    // The program started with a home folder of its own; its main window
    // (with the title) found.
    void Start(const QString& title);
    // Ctrl+S, back once the project file was written again and the program
    // is idle; the project then read back.
    std::unique_ptr<XRV_SavedFilm> SaveAndRead();
    // Play > Go to First Frame or Go to Last Frame: frame 1 or 12.
    void GoToFrame(int frame);
    // The menu of the title opened and its item at the point (from the
    // menu's top-left corner) clicked; back once the menu has closed and,
    // when asked, the program is idle.
    void ClickMenuItem(QPoint title, QPoint item, const QString& shot = QString(), bool idle = true);
    // A tab of the bottom dock clicked, back once the dock shows another page.
    void ShowTab(QPoint tab);
    QPoint SheetCell(int column, int row) const
    {
        return At(kSheetFirstCell + QPoint((column - 1) * kSheetColumnStep, (row - 1) * kSheetRowStep));
    }
    // The cell clicked, then its menu opened with the right button; the menu.
    QRect CellMenu(QPoint cell);
    // The timeline's row (from 1) chosen by its header.
    void ChooseRow(int row);
    // Element > New Element > Add Parent Peg for the chosen element.
    void AddParentPeg();
    // The floating window of the title moved to that place of the main
    // window; its frame there.
    QRect MoveWindow(const QString& title, QPoint inMain);
    // The camera view's picture inside its window's frame.
    QRect CameraViewArea() const;
    // A drag along the points, each 30 ms after the one before.
    void DragThrough(QPoint from, QPoint to, int steps = 12);
    // File > Export Movie (Ctrl+E): the format (its place in the list), the
    // frames (all, or from and to), the file chosen with Browse, the player
    // left closed; back once the dialog has gone and the program is idle.
    void ExportThroughTheDialog(int format, const QString& file, int from = 0, int to = 0);
    // Window > Scene Manager, the window moved out of the views' way; its frame.
    QRect ShowSceneManager();
    // The scene of that row of the scene manager made current.
    void MakeSceneCurrent(const QRect& manager, int row);
    // The saved film's frame as the program draws it off screen, over the
    // white of a movie.
    QImage OwnFrame(XRV_SavedFilm& saved, int scene, int frame);

    XRV_DesktopUser m_user;
    QTemporaryDir m_home;
    QProcess m_program;
    QRect m_main;
    QString m_projectFile;
    QRect m_cameraView;
    // What the playback showed: pictures of the camera view and of what
    // follows the current frame, with the exposure sheet in front (0) and
    // with the timeline (1).
    std::size_t m_playedPictures[2] = {0, 0};
    std::size_t m_followedPictures[2] = {0, 0};
    // The movie written, for its sound, and the template saved.
    QString m_movie;
    QString m_template;
    // How long the speech lasts, as sox reads it.
    double m_speechSeconds = 0.0;
    int m_step = 0;
    XRV_FilmMaker m_maker;
};

// The film's steps in the order they are made; a case asks for one by its
// place.
const Film::StepOfFilm Film::kSteps[] = {
    {"new_project", &Film::NewProject},
    {"drawings", &Film::Drawings},
    {"exposure", &Film::Exposure},
    {"parent_peg", &Film::ParentPeg},
    {"function_editor", &Film::FunctionEditor},
    {"camera_move", &Film::CameraMove},
    {"lip_sync", &Film::LipSync},
    {"sound_editor", &Film::SoundEditor},
    {"playback", &Film::Playback},
    {"save_and_reopen", &Film::SaveAndReopen},
    {"movie", &Film::Movie},
    {"image_sequence", &Film::ImageSequence},
    {"pdf", &Film::Pdf},
    {"swf", &Film::Swf},
    {"swf_import", &Film::SwfImport},
    {"template_saved", &Film::TemplateSaved},
    {"template_dropped", &Film::TemplateDropped},
};

Film::Film() : m_maker(Steps(), [this](std::size_t) { Shot(QStringLiteral("failed")); }) {}

std::vector<XRV_FilmMaker::Step> Film::Steps()
{
    std::vector<XRV_FilmMaker::Step> steps;
    for (std::size_t i = 0; i < std::size(kSteps); ++i)
        steps.push_back({kSteps[i].name, [this, i] {
                             m_step = int(i) + 1;
                             (this->*kSteps[i].make)();
                         }});
    return steps;
}

void Film::Start(const QString& title)
{
    XRV_StartProgram(m_program, m_home, QStringList(), m_user.Name());
    ASSERT_TRUE(m_program.waitForStarted()) << "the program did not start";
    m_main = m_user.WaitForWindow(title, 120000);
    if (m_main.isEmpty())
        Shot(QStringLiteral("no-main-window"));
    ASSERT_FALSE(m_main.isEmpty()) << "no window " << title.toStdString();
    m_user.Settled(m_main);
}

std::unique_ptr<XRV_SavedFilm> Film::SaveAndRead()
{
    const QDateTime before = QFileInfo(m_projectFile).lastModified();
    EXPECT_TRUE(m_user.Key(QStringLiteral("ctrl+s")));
    QElapsedTimer clock;
    clock.start();
    while (QFileInfo(m_projectFile).lastModified() == before && clock.elapsed() < 30000)
        XRV_DesktopUser::Pause(100);
    EXPECT_NE(QFileInfo(m_projectFile).lastModified(), before) << "Ctrl+S did not write the project again";
    // The project's other files are written after it.
    m_user.Idle(m_main);
    auto saved = std::make_unique<XRV_SavedFilm>(m_projectFile);
    EXPECT_TRUE(saved->IsRead()) << "the saved project cannot be read: " << m_projectFile.toStdString();
    return saved;
}

void Film::GoToFrame(int frame)
{
    // From the Play menu, whatever has the keys (a field of a panel would
    // take the frame keys as text).
    ASSERT_TRUE(frame == 1 || frame == kFilmFrames);
    ASSERT_NO_FATAL_FAILURE(ClickMenuItem(kPlayMenu, frame == 1 ? kFirstFrameItem : kLastFrameItem));
}

void Film::ClickMenuItem(QPoint title, QPoint item, const QString& shot, bool idle)
{
    ASSERT_TRUE(m_user.Click(At(title)));
    const QRect menu = m_user.WaitForMenus(1);
    ASSERT_FALSE(menu.isEmpty()) << "the menu did not open";
    if (!shot.isEmpty())
        Shot(shot);
    ASSERT_TRUE(m_user.Click(menu.topLeft() + item));
    ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
    if (idle)
        m_user.Idle(m_main);
}

void Film::ShowTab(QPoint tab)
{
    const QImage before = m_user.Settled(In(kDock));
    ASSERT_TRUE(m_user.Click(At(tab)));
    m_user.ChangedFrom(In(kDock), before, 5000);
}

QRect Film::CellMenu(QPoint cell)
{
    EXPECT_TRUE(m_user.Click(cell));
    EXPECT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
    const QRect menu = m_user.WaitForMenus(1);
    EXPECT_FALSE(menu.isEmpty()) << "the right button showed no menu";
    return menu;
}

void Film::ChooseRow(int row)
{
    ASSERT_TRUE(m_user.Click(At(kTimelineRow + QPoint(0, (row - 1) * kTimelineRowStep))));
    m_user.Idle(m_main);
}

void Film::AddParentPeg()
{
    const QString failed = XRV_AddParentPeg(m_user, m_main);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
}

QRect Film::MoveWindow(const QString& title, QPoint inMain)
{
    EXPECT_FALSE(m_user.WaitForWindow(title, 20000).isEmpty()) << "no window " << title.toStdString();
    QByteArray ids;
    EXPECT_TRUE(m_user.Xdo(
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title}, &ids));
    const QString id = QString::fromLatin1(ids.split('\n').front().trimmed());
    EXPECT_FALSE(id.isEmpty()) << "no window " << title.toStdString();
    const QPoint place = At(inMain);
    EXPECT_TRUE(m_user.Xdo(
        {QStringLiteral("windowmove"), id, QString::number(place.x()), QString::number(place.y())}));
    EXPECT_TRUE(m_user.WaitForWindowAt(title, place)) << title.toStdString() << " did not move";
    const QRect frame = m_user.FindWindow(title);
    m_user.Settled(frame);
    return frame;
}

QRect Film::CameraViewArea() const
{
    return m_user.FindWindow(QStringLiteral("^Camera View$")).adjusted(4, 24, -20, -20);
}

void Film::DragThrough(QPoint from, QPoint to, int steps)
{
    std::vector<QPoint> path;
    for (int i = 0; i <= steps; ++i)
        path.push_back(from + (to - from) * i / steps);
    ASSERT_TRUE(m_user.DragAlong(path));
    m_user.Idle(m_main);
}

// The program starts on its start page; the person names the new project
// and creates it, then saves it under that name at once.
void Film::NewProject()
{
    ASSERT_TRUE(m_user.IsReady()) << "no virtual X server";
    ASSERT_TRUE(m_home.isValid());
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("^Celvane 4.0$")));
    Shot(QStringLiteral("start-page"));
    ASSERT_TRUE(m_user.Click(At(kStartName)));
    ASSERT_TRUE(m_user.Keys({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(m_user.Type(QString::fromLatin1(kFilmName)));
    ASSERT_TRUE(m_user.Click(At(kStartCreate)));
    const QString title = QStringLiteral("^Celvane 4.0 - %1$").arg(QLatin1String(kFilmName));
    m_main = m_user.WaitForWindow(title, 60000);
    ASSERT_FALSE(m_main.isEmpty()) << "Create made no project named " << kFilmName;
    ASSERT_FALSE(m_user.WaitForWindowSettled(QStringLiteral("^Drawing Tools$")).isEmpty())
        << "no drawing tool palette";
    m_user.Settled(m_main);
    Shot(QStringLiteral("created"));

    const QString failed = m_user.SaveProjectAs(m_home.filePath(QString::fromLatin1(kFilmName)),
                                                m_projectFile, ShotPath(m_step, QStringLiteral("not-saved")));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    m_user.Idle(m_main);
    XRV_SavedFilm saved(m_projectFile);
    ASSERT_TRUE(saved.IsRead());
    EXPECT_EQ(saved.Project().GetFrameRate(), 12);
    EXPECT_EQ(saved.Project().GetCameraWidth(), 500);
    EXPECT_EQ(saved.Project().GetCameraHeight(), 375);
    ASSERT_NE(saved.Scene(0), nullptr);
    EXPECT_EQ(saved.Scene(1), nullptr) << "a new project has one scene";
    EXPECT_NE(XRV_SavedFilm::Level(*saved.Scene(0), QStringLiteral("Drawing")), nullptr)
        << "the new scene has no drawing element";
}

// Four drawings, one a frame, drawn with the brush in the drawing view.
void Film::Drawings()
{
    const QRect canvas = In(kDrawingCanvas);
    const QPoint strokes[4][3] = {{{60, 60}, {120, 100}, {180, 70}},
                                  {{80, 120}, {160, 90}, {240, 140}},
                                  {{120, 160}, {200, 200}, {280, 150}},
                                  {{160, 200}, {250, 160}, {340, 220}}};
    ASSERT_TRUE(m_user.MoveTo(canvas.center()));
    ASSERT_TRUE(m_user.Key(QStringLiteral("b")));
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        const QImage before = m_user.Settled(canvas);
        std::vector<QPoint> path;
        const QPoint(&stroke)[3] = strokes[frame - 1];
        for (int i = 0; i < 2; ++i)
            for (int s = 0; s <= 8; ++s)
                path.push_back(canvas.topLeft() + stroke[i] + (stroke[i + 1] - stroke[i]) * s / 8);
        ASSERT_TRUE(m_user.DragAlong(path));
        const QImage drawn = m_user.ChangedFrom(canvas, before);
        XRV_SaveShot(drawn, ShotPath(m_step, QStringLiteral("frame-%1").arg(frame)));
        EXPECT_GT(DarkIn(drawn), DarkIn(before) + 100) << "the brush left no stroke at frame " << frame;
        if (frame < 4) {
            ASSERT_TRUE(m_user.Key(QStringLiteral("period")));
            m_user.ChangedFrom(canvas, drawn);
        }
    }
    const std::unique_ptr<XRV_SavedFilm> saved = SaveAndRead();
    ASSERT_TRUE(saved->IsRead());
    const AS_DopeSheetLevelObj* drawing = XRV_SavedFilm::Level(*saved->Scene(0), QStringLiteral("Drawing"));
    ASSERT_NE(drawing, nullptr);
    const QStringList cells = XRV_SavedFilm::CellNames(*drawing, 5);
    EXPECT_EQ(QSet<QString>(cells.begin(), cells.begin() + 4).size(), 4)
        << "four drawings: " << cells.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(cells[4].isEmpty()) << "frame 5 is empty";
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_GT(XRV_SavedFilm::StrokesAt(*drawing, frame), 0) << "no stroke saved at frame " << frame + 1;
}

// The four cells chosen in the exposure sheet and each exposed for three
// frames from their menu: twelve frames.
void Film::Exposure()
{
    ASSERT_NO_FATAL_FAILURE(ShowTab(kSheetTab));
    ASSERT_TRUE(m_user.Click(SheetCell(1, 1)));
    QElapsedTimer sinceClick;
    sinceClick.start();
    XRV_DesktopUser::WaitOutDoubleClick(sinceClick);
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("keydown"), QStringLiteral("shift")}));
    ASSERT_TRUE(m_user.Click(SheetCell(1, 4)));
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("keyup"), QStringLiteral("shift")}));
    m_user.Settled(In(kSheetGrid));
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
    const QRect menu = m_user.WaitForMenus(1);
    ASSERT_FALSE(menu.isEmpty()) << "the cells showed no menu";
    Shot(QStringLiteral("cell-menu"));
    const QImage chosen = m_user.Look(In(kSheetGrid));
    ASSERT_TRUE(m_user.Click(menu.topLeft() + kSetExposureTo3));
    ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
    const QImage exposed = m_user.ChangedFrom(In(kSheetGrid), chosen);
    Shot(QStringLiteral("exposed"), m_main);
    // Every row the grid shows holds a cell's name now.
    for (int row = 1; row <= 10; ++row) {
        const QRect cell(SheetCell(1, row) - In(kSheetGrid).topLeft() - QPoint(40, 7), QSize(80, 14));
        EXPECT_GT(XRV_DesktopUser::CountPixels(exposed, cell, IsInk), 15)
            << "row " << row << " shows no cell";
    }

    const std::unique_ptr<XRV_SavedFilm> saved = SaveAndRead();
    ASSERT_TRUE(saved->IsRead());
    const AS_DopeSheetLevelObj* drawing = XRV_SavedFilm::Level(*saved->Scene(0), QStringLiteral("Drawing"));
    ASSERT_NE(drawing, nullptr);
    const QStringList cells = XRV_SavedFilm::CellNames(*drawing, kFilmFrames + 1);
    for (int frame = 0; frame < kFilmFrames; ++frame)
        EXPECT_EQ(cells[frame], cells[frame / 3 * 3])
            << "frame " << frame + 1 << " of " << cells.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(QSet<QString>(cells.begin(), cells.end() - 1).size(), 4)
        << cells.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(cells[kFilmFrames].isEmpty()) << "the film ends at frame " << kFilmFrames;
}

// A parent peg added to the drawing element, keyed at frames 1 and 12 with
// the transform tool in the camera view: a drag from the drawing moves the
// peg that is chosen.
void Film::ParentPeg()
{
    ASSERT_NO_FATAL_FAILURE(ShowTab(kTimelineTab));
    ASSERT_NO_FATAL_FAILURE(ChooseRow(1));
    ASSERT_NO_FATAL_FAILURE(AddParentPeg());
    Shot(QStringLiteral("peg-added"), m_main);
    ASSERT_NO_FATAL_FAILURE(ClickMenuItem(kWindowMenu, kCameraViewItem, QStringLiteral("window-menu")));
    m_cameraView = MoveWindow(QStringLiteral("^Camera View$"), kFloatingViewPlace);
    ASSERT_FALSE(m_cameraView.isEmpty()) << "Window > Camera View showed no camera view";
    // The peg, first row, is the one chosen; the transform tool from the
    // scene tool palette.
    ASSERT_NO_FATAL_FAILURE(ChooseRow(1));
    const QRect palette = m_user.FindWindow(QStringLiteral("^Scene Planning Tools$"));
    ASSERT_FALSE(palette.isEmpty()) << "no scene tool palette";
    ASSERT_TRUE(m_user.Click(palette.topLeft() + QPoint(20, 20 + 40 * kTransformToolPlace)));
    m_user.Idle(m_main);

    const QRect view = CameraViewArea();
    const QRect inner = QRect(QPoint(), view.size()).adjusted(40, 40, -40, -40);
    QPointF middles[2];
    for (const auto& [frame, move] : {std::pair{1, -70}, std::pair{kFilmFrames, 140}}) {
        SCOPED_TRACE(frame);
        ASSERT_NO_FATAL_FAILURE(GoToFrame(frame));
        const QImage before = m_user.Settled(view);
        const QPoint stroke = StrokePoint(before, inner);
        ASSERT_NE(stroke, QPoint(-1, -1)) << "the camera view shows no drawing at frame " << frame;
        const QPointF from = StrokeMiddle(before, inner);
        ASSERT_NO_FATAL_FAILURE(
            DragThrough(view.topLeft() + stroke, view.topLeft() + stroke + QPoint(move, 0)));
        const QImage after = m_user.Settled(view);
        XRV_SaveShot(after, ShotPath(m_step, QStringLiteral("keyed-%1").arg(frame)));
        const QPointF to = StrokeMiddle(after, inner.adjusted(-30, 0, 30, 0));
        EXPECT_NEAR(to.x() - from.x(), move, std::abs(move) / 3.0) << "the drawing did not follow the drag";
        middles[frame == 1 ? 0 : 1] = to;
    }

    const std::unique_ptr<XRV_SavedFilm> saved = SaveAndRead();
    ASSERT_TRUE(saved->IsRead());
    const CDopeSheetObj& scene = *saved->Scene(0);
    const AS_DopeSheetLevelObj* drawing = XRV_SavedFilm::Level(scene, QStringLiteral("Drawing"));
    ASSERT_NE(drawing, nullptr);
    AS_PegLevelBase* peg = XRV_SavedFilm::ParentPeg(scene, *drawing);
    ASSERT_NE(peg, nullptr) << "the drawing element has no parent peg";
    EXPECT_EQ(peg->GetDecoratedLevelName(), UT_String("Drawing-P"));
    EXPECT_EQ(XRV_SavedFilm::MotionKeyFrames(*peg), (std::vector<double>{0.0, 11.0}))
        << "the peg's keys are not at frames 1 and 12";
    EXPECT_GT(peg->GetPegMotionPathValueAt(11).GetX(), peg->GetPegMotionPathValueAt(0).GetX() + 500)
        << "the peg does not move east from frame 1 to 12";
}

// In the Function Editor, the peg's path seen east-west: a middle key added
// with Alt at frame 6 and dragged up; then the velocity eased in and out
// from its first key.
void Film::FunctionEditor()
{
    ASSERT_NO_FATAL_FAILURE(ShowTab(kFunctionEditorTab));
    const QRect canvas = In(kCurveCanvas);
    for (QPoint button : {kEastWestButton, kFitButton}) {
        const QImage before = m_user.Settled(canvas);
        ASSERT_TRUE(m_user.Click(At(button)));
        m_user.ChangedFrom(canvas, before, 5000);
    }
    // The canvas follows the current frame: its line gives the columns of
    // frames 1 and 12.
    int frameColumn[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(GoToFrame(i == 0 ? 1 : kFilmFrames));
        frameColumn[i] = FrameLineColumn(m_user.Settled(canvas));
        ASSERT_GE(frameColumn[i], 0) << "the canvas shows no current frame";
    }
    const QImage path = m_user.Settled(canvas);
    Shot(QStringLiteral("path"), m_main);
    const int x6 = frameColumn[0] + (frameColumn[1] - frameColumn[0]) * 5 / 11;
    const int row = CurveRowAt(path, x6);
    ASSERT_GE(row, 0) << "no curve at frame 6";
    ASSERT_TRUE(m_user.MoveTo(canvas.topLeft() + QPoint(x6, row)));
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("keydown"), QStringLiteral("alt"), QStringLiteral("click"),
                            QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("alt")}));
    const QImage added = m_user.ChangedFrom(canvas, path);
    const std::vector<QPoint> selected = KeySquares(added, IsSelectedKey);
    ASSERT_EQ(selected.size(), 1u) << "the Alt-click added no key";
    EXPECT_NEAR(selected[0].x(), x6, 4) << "the key is not at frame 6";
    ASSERT_NO_FATAL_FAILURE(
        DragThrough(canvas.topLeft() + selected[0], canvas.topLeft() + selected[0] - QPoint(0, 50), 10));
    const QImage dragged = m_user.Settled(canvas);
    Shot(QStringLiteral("key-dragged"), m_main);
    EXPECT_LT(CurveRowAt(dragged, x6), row - 35) << "the dragged key did not raise the path";

    // The velocity: the picker's list, two down from the path.
    ASSERT_TRUE(m_user.Click(At(kCurvePicker)));
    ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the picker's list did not open";
    ASSERT_TRUE(m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("Down"), 2, QStringLiteral("Return"))));
    ASSERT_TRUE(m_user.WaitForMenusGone()) << "the picker's list stayed open";
    const QImage velocity = m_user.ChangedFrom(canvas, dragged);
    // Its first key, at frame 1.
    const QPoint firstKey = KeyNear(velocity, frameColumn[0]);
    ASSERT_NE(firstKey, QPoint(-1, -1)) << "the velocity shows no key at frame 1";
    ASSERT_TRUE(m_user.Click(canvas.topLeft() + firstKey));
    const QImage first = m_user.ChangedFrom(canvas, velocity, 5000);
    ASSERT_TRUE(m_user.Click(At(kEaseArrow)));
    const QRect presets = m_user.WaitForMenus(1);
    ASSERT_FALSE(presets.isEmpty()) << "the ease presets did not open";
    Shot(QStringLiteral("ease-presets"));
    ASSERT_TRUE(m_user.Click(presets.topLeft() + kEaseInOutItem));
    ASSERT_TRUE(m_user.WaitForMenusGone()) << "the ease presets stayed open";
    const QImage eased = m_user.ChangedFrom(canvas, first);
    Shot(QStringLiteral("eased"), m_main);
    EXPECT_GT(XRV_DesktopUser::Changed(first, eased), 100) << "the ease changed nothing";

    const std::unique_ptr<XRV_SavedFilm> saved = SaveAndRead();
    ASSERT_TRUE(saved->IsRead());
    const CDopeSheetObj& scene = *saved->Scene(0);
    const AS_DopeSheetLevelObj* drawing = XRV_SavedFilm::Level(scene, QStringLiteral("Drawing"));
    ASSERT_NE(drawing, nullptr);
    AS_PegLevelBase* peg = XRV_SavedFilm::ParentPeg(scene, *drawing);
    ASSERT_NE(peg, nullptr);
    ASSERT_EQ(XRV_SavedFilm::MotionKeyFrames(*peg), (std::vector<double>{0.0, 5.0, 11.0}))
        << "no middle key at frame 6";
    const double x0 = peg->GetPegMotionPathValueAt(0).GetX();
    const double x11 = peg->GetPegMotionPathValueAt(11).GetX();
    EXPECT_GT(peg->GetPegMotionPathValueAt(5).GetX(), x0 + (x11 - x0) * 5 / 11 + 200)
        << "the middle key was not dragged east";
    // Eased in: a quarter of the way through, the peg has gone less than a
    // quarter of the way along its path.
    const double start = peg->GetPegVelocityValueAt(0);
    const double end = peg->GetPegVelocityValueAt(11);
    EXPECT_LT(peg->GetPegVelocityValueAt(2) - start, (end - start) * 2 / 11 * 0.8)
        << "the velocity is not eased in";
    EXPECT_GT(peg->GetPegVelocityValueAt(9) - start, (end - start) * 9 / 11 + (end - start) * 0.02)
        << "the velocity is not eased out";
}

// A parent peg added to the camera and keyed at frames 1 and 12 with the
// transform tool in the top view: the camera trucks east.
void Film::CameraMove()
{
    ASSERT_NO_FATAL_FAILURE(ShowTab(kTimelineTab));
    // Drawing-P, Drawing, Camera.
    ASSERT_NO_FATAL_FAILURE(ChooseRow(3));
    ASSERT_NO_FATAL_FAILURE(AddParentPeg());
    ASSERT_NO_FATAL_FAILURE(ClickMenuItem(kWindowMenu, kTopViewItem));
    const QRect top = MoveWindow(QStringLiteral("^Top View$"), kFloatingViewPlace);
    ASSERT_FALSE(top.isEmpty()) << "Window > Top View showed no top view";
    const QRect view = top.adjusted(4, 24, -20, -20);
    for (const auto& [frame, move] : {std::pair{1, -40}, std::pair{kFilmFrames, 100}}) {
        SCOPED_TRACE(frame);
        ASSERT_NO_FATAL_FAILURE(GoToFrame(frame));
        const QImage before = m_user.Settled(view);
        const QPoint ring = RingEdge(before);
        ASSERT_NE(ring, QPoint(-1, -1)) << "the top view shows no chosen peg";
        ASSERT_NO_FATAL_FAILURE(DragThrough(view.topLeft() + ring, view.topLeft() + ring + QPoint(move, 0)));
        const QImage after = m_user.Settled(view);
        XRV_SaveShot(after, ShotPath(m_step, QStringLiteral("top-%1").arg(frame)));
        EXPECT_NEAR(RingEdge(after).x() - ring.x(), move, std::abs(move) / 3.0)
            << "the camera's peg did not follow the drag";
    }
    ASSERT_TRUE(m_user.Click(QPoint(top.right() - 10, top.top() + 10)));
    EXPECT_TRUE(m_user.WaitForWindowGone(QStringLiteral("^Top View$"), 20000)) << "the top view stayed";

    const std::unique_ptr<XRV_SavedFilm> saved = SaveAndRead();
    ASSERT_TRUE(saved->IsRead());
    const CDopeSheetObj& scene = *saved->Scene(0);
    const AS_DopeSheetLevelObj* camera = XRV_SavedFilm::Level(scene, QStringLiteral("Camera"));
    ASSERT_NE(camera, nullptr);
    AS_PegLevelBase* peg = XRV_SavedFilm::ParentPeg(scene, *camera);
    ASSERT_NE(peg, nullptr) << "the camera has no parent peg";
    EXPECT_EQ(XRV_SavedFilm::MotionKeyFrames(*peg), (std::vector<double>{0.0, 11.0}));
    EXPECT_GT(peg->GetPegMotionPathValueAt(11).GetX(), peg->GetPegMotionPathValueAt(0).GetX() + 200)
        << "the camera does not move east";
}

// Speech made here with espeak-ng, imported into a new sound element from
// its cell's menu and lip-synced from the same menu.
void Film::LipSync()
{
    const QString voice = m_home.filePath(QStringLiteral("voice.wav"));
    {
        QProcess speak;
        speak.start(QStringLiteral("espeak-ng"),
                    {QStringLiteral("-w"), voice, QStringLiteral("Hello there")});
        ASSERT_TRUE(speak.waitForFinished(60000));
        ASSERT_EQ(speak.exitCode(), 0) << speak.readAllStandardError().toStdString();
    }
    const ToolRun length = RunTool(QStringLiteral("soxi"), {QStringLiteral("-D"), voice});
    ASSERT_EQ(length.exitCode, 0) << length.out.toStdString();
    m_speechSeconds = length.out.trimmed().toDouble();
    EXPECT_GT(m_speechSeconds, 0.8) << "espeak-ng made speech of " << length.out.toStdString() << " s";
    EXPECT_LT(m_speechSeconds, double(kFilmFrames) / 12.0) << "the speech is longer than the film";
    ASSERT_NO_FATAL_FAILURE(ShowTab(kSheetTab));
    const QImage before = m_user.Settled(In(kSheetGrid));
    ASSERT_TRUE(m_user.Click(At(kSoundElementButton)));
    const QImage added = m_user.ChangedFrom(In(kSheetGrid), before);
    QRect menu = CellMenu(SheetCell(1, 1));
    ASSERT_FALSE(menu.isEmpty());
    Shot(QStringLiteral("sound-menu"));
    ASSERT_TRUE(m_user.Click(menu.topLeft() + kImportSoundItem));
    ASSERT_TRUE(m_user.OpenInFileDialog(voice)) << "Import Sound took no file";
    const QImage imported = m_user.ChangedFrom(In(kSheetGrid), added);
    Shot(QStringLiteral("sound-imported"), m_main);
    // No window manager gives the main window the keys back.
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("search"), QStringLiteral("--name"),
                            QStringLiteral("^Celvane 4.0 - %1$").arg(QLatin1String(kFilmName)),
                            QStringLiteral("windowfocus")}));
    menu = CellMenu(SheetCell(1, 1));
    ASSERT_FALSE(menu.isEmpty());
    Shot(QStringLiteral("sound-menu-with-sound"));
    ASSERT_TRUE(m_user.Click(menu.topLeft() + kShowLipSyncItem));
    const QImage mouths = m_user.ChangedFrom(In(kSheetGrid), imported, 60000);
    m_user.Idle(m_main, 60000);
    Shot(QStringLiteral("lip-synced"), m_main);
    for (int row = 1; row <= 10; ++row) {
        const QRect cell(SheetCell(1, row) - In(kSheetGrid).topLeft() - QPoint(40, 7), QSize(80, 14));
        EXPECT_GT(XRV_DesktopUser::CountPixels(m_user.Look(In(kSheetGrid)), cell, IsInk), 5)
            << "row " << row << " shows no mouth";
    }

    const std::unique_ptr<XRV_SavedFilm> saved = SaveAndRead();
    ASSERT_TRUE(saved->IsRead());
    const auto* sound =
        dynamic_cast<const AS_SoundLevel*>(XRV_SavedFilm::Level(*saved->Scene(0), QStringLiteral("Sound")));
    ASSERT_NE(sound, nullptr) << "no sound element saved";
    // The speech lasts 0.97 s: its cell covers the film's 12 frames, the
    // mouths its 11 whole frames.
    const std::vector<int> computed = XRV_SavedFilm::MouthsComputedHere(*sound, 0, 12.0);
    ASSERT_EQ(computed.size(), std::size_t(kFilmFrames)) << "the sound's cell does not cover the film";
    const std::vector<int> shown = XRV_SavedFilm::Mouths(*sound, kFilmFrames);
    const auto Listed = [](const std::vector<int>& codes) {
        QStringList letters;
        for (int code : codes)
            letters << (code >= 1 && code <= 7 ? QString(QChar('A' + code - 1)) : code == 8 ? "X" : "-");
        return letters.join(QString()).toStdString();
    };
    EXPECT_EQ(std::count(shown.begin(), shown.end() - 1, 0), 0)
        << "whole frames without a mouth: " << Listed(shown);
    EXPECT_GE(std::set<int>(shown.begin(), shown.end()).size(), 3u) << "the speech gives hardly any mouths";
    EXPECT_EQ(shown, computed) << "the cells do not hold the mouths the lip-sync finds in the speech: "
                               << Listed(shown) << ", computed here " << Listed(computed);
}

// The mouths' colour of the sound editor's pictures: their lips' red.
bool IsLipRed(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110;
}

// The sound element's editor opened from its cell's menu: the clip with
// its waveform, and at the pointer's frame the big mouth of the frame;
// Escape closes it.
void Film::SoundEditor()
{
    ASSERT_NO_FATAL_FAILURE(ShowTab(kSheetTab));
    const QRect menu = CellMenu(SheetCell(1, 1));
    ASSERT_FALSE(menu.isEmpty());
    Shot(QStringLiteral("lip-sync-menu"));
    ASSERT_TRUE(m_user.Click(menu.topLeft() + kEditSoundItem));
    ASSERT_TRUE(m_user.WaitForDialog(kSoundEditorTitle, 60000)) << "Edit Sound showed no sound editor";
    const QRect editor = m_user.FindWindow(kSoundEditorTitle);
    const QImage shown = m_user.Settled(editor);
    XRV_SaveShot(shown, ShotPath(m_step, QStringLiteral("sound-editor")));
    EXPECT_GT(XRV_DesktopUser::CountPixels(shown, shown.rect(), IsLipRed), 200)
        << "the editor shows no mouth of the frame";
    EXPECT_GT(DarkIn(shown), 2000) << "the editor shows no waveform";
    ASSERT_TRUE(m_user.Key(QStringLiteral("Escape")));
    EXPECT_TRUE(m_user.WaitForWindowGone(kSoundEditorTitle, 20000)) << "the sound editor stayed";
    m_user.Idle(m_main);
}

// Playback from frame 1: the camera view shows the frames one after the
// other, and the exposure sheet (then the timeline) follows the current
// frame as it plays.
void Film::Playback()
{
    const QRect camera = CameraViewArea();
    ASSERT_FALSE(camera.isEmpty()) << "no camera view";
    struct Watched
    {
        QPoint tab;
        QRect area;
        const char* name;
    };
    for (const Watched& watched : {Watched{kSheetTab, In(kSheetGrid), "the exposure sheet"},
                                   Watched{kTimelineTab, In(kTimelineMarks), "the timeline"}}) {
        SCOPED_TRACE(watched.name);
        ASSERT_NO_FATAL_FAILURE(ShowTab(watched.tab));
        ASSERT_NO_FATAL_FAILURE(GoToFrame(1));
        const QImage firstFrame = m_user.Settled(camera);
        std::set<QByteArray> pictures;
        std::set<QByteArray> followed;
        // Watched from the click on: the program is busy while it plays.
        ASSERT_NO_FATAL_FAILURE(ClickMenuItem(kPlayMenu, kPlayItem, QStringLiteral("play-menu"), false));
        // Read many times a frame until the picture stays put a second.
        QElapsedTimer clock, still;
        clock.start();
        still.start();
        QImage shown, other;
        QByteArray last;
        while (clock.elapsed() < 30000 && (pictures.size() < 2 || still.elapsed() < 1000)) {
            m_user.Read(camera, shown);
            m_user.Read(watched.area, other);
            const QByteArray picture(reinterpret_cast<const char*>(shown.constBits()), shown.sizeInBytes());
            if (picture != last) {
                still.restart();
                last = picture;
            }
            pictures.insert(picture);
            followed.insert(
                QByteArray(reinterpret_cast<const char*>(other.constBits()), other.sizeInBytes()));
            XRV_DesktopUser::Pause(5);
        }
        const int watch = watched.tab == kSheetTab ? 0 : 1;
        XRV_SaveShot(m_user.Look(m_main), ShotPath(m_step, QStringLiteral("played-%1").arg(watch)));
        std::cout << "played with " << watched.name << " in front: " << pictures.size()
                  << " pictures of the camera view, " << followed.size() << " of " << watched.name
                  << std::endl;
        m_playedPictures[watch] = pictures.size();
        m_followedPictures[watch] = followed.size();
        EXPECT_GE(pictures.size(), std::size_t(kFilmFrames * 2 / 3))
            << "the camera view did not play the frames";
        EXPECT_NE(shown, firstFrame) << "playback did not leave frame 1";
        EXPECT_GE(followed.size(), std::size_t(kFilmFrames * 2 / 3))
            << watched.name << " did not follow the frames played";
    }
}

void Film::ExportThroughTheDialog(int format, const QString& file, int from, int to)
{
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+e")));
    ASSERT_TRUE(m_user.WaitForDialog(QStringLiteral("^Export$"))) << "Ctrl+E showed no export dialog";
    const QRect dialog = m_user.FindWindow(QStringLiteral("^Export$"));
    m_user.Settled(dialog);
    // The format from the list, counted from its top.
    ASSERT_TRUE(m_user.Click(dialog.topLeft() + kExportFormat));
    ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the format list did not open";
    ASSERT_TRUE(
        m_user.Keys(QStringList{QStringLiteral("Home")} +
                    XRV_DesktopUser::Repeated(QStringLiteral("Down"), format, QStringLiteral("Return"))));
    ASSERT_TRUE(m_user.WaitForMenusGone()) << "the format list stayed open";
    m_user.Settled(dialog);
    if (from > 0) {
        // Frames are chosen of the current scene only.
        ASSERT_TRUE(m_user.Click(dialog.topLeft() + kExportCurrentScene));
        m_user.Settled(dialog);
        ASSERT_TRUE(m_user.Click(dialog.topLeft() + kExportFromChoice));
        // The last frame first: the first is never past it.
        for (const auto& [field, value] :
             {std::pair{kExportToField, to}, std::pair{kExportFromField, from}}) {
            ASSERT_TRUE(m_user.Click(dialog.topLeft() + field));
            ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+a")));
            ASSERT_TRUE(m_user.Type(QString::number(value)));
            ASSERT_TRUE(m_user.Key(QStringLiteral("Tab")));
        }
        m_user.Settled(dialog);
    }
    // The player would open on the movie: left closed.
    const QRect box(dialog.topLeft() + kExportPlayerBox - QPoint(6, 6), QSize(13, 13));
    if (XRV_DesktopUser::CountPixels(m_user.Look(box), QRect(QPoint(), box.size()), IsDark) > 4) {
        ASSERT_TRUE(m_user.Click(box.center()));
        m_user.Settled(dialog);
    }
    ASSERT_TRUE(m_user.Click(dialog.topLeft() + QPoint(dialog.width() - 50, 24)));
    ASSERT_TRUE(m_user.WaitForFileDialog(QStringLiteral("^Save As$"))) << "Browse showed no file dialog";
    ASSERT_TRUE(m_user.EnterInFileDialog(QStringLiteral("^Save As$"), file)) << "the file dialog stayed";
    const QImage chosen = m_user.Settled(dialog);
    XRV_SaveShot(chosen, ShotPath(m_step, QStringLiteral("export-dialog")));
    ASSERT_TRUE(m_user.Click(dialog.topLeft() + QPoint(130, dialog.height() - 20)));
    EXPECT_TRUE(m_user.WaitForWindowGone(QStringLiteral("^Export$"), 120000)) << "the export dialog stayed";
    m_user.Idle(m_main, 60000);
    // A Flash movie the player does not open is said to be complete.
    if (format == 0) {
        EXPECT_TRUE(m_user.WaitForDialog(QStringLiteral("^(Export Complete|Celvane 4.0)$"), 30000))
            << "no message that the Flash export is complete";
        Shot(QStringLiteral("export-complete"));
        ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
        EXPECT_TRUE(m_user.WaitForWindowGone(QStringLiteral("^(Export Complete|Celvane 4.0)$"), 20000));
        m_user.Idle(m_main);
    }
}

QRect Film::ShowSceneManager()
{
    if (m_user.FindWindow(QStringLiteral("^Scene Manager$")).isEmpty())
        ClickMenuItem(kWindowMenu, kSceneManagerItem);
    if (m_user.WaitForWindow(QStringLiteral("^Scene Manager$"), 30000).isEmpty())
        return QRect();
    m_user.WaitForWindowSettled(QStringLiteral("^Scene Manager$"));
    return MoveWindow(QStringLiteral("^Scene Manager$"), kSceneManagerPlace);
}

void Film::MakeSceneCurrent(const QRect& manager, int row)
{
    const QImage before = m_user.Settled(manager);
    const QPoint name = manager.topLeft() + QPoint(120, kSceneRowTop + row * kSceneRowStep + 8);
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("mousemove"), QString::number(name.x()), QString::number(name.y()),
                            QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("1")}));
    m_user.ChangedFrom(manager, before, 5000);
    m_user.Idle(m_main);
}

QImage Film::OwnFrame(XRV_SavedFilm& saved, int scene, int frame)
{
    const QImage drawn = saved.Render(scene, frame);
    QImage flat(drawn.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, drawn);
    return flat;
}

// Saved, quit and opened again with File > Open: the windows show what
// they showed, and the scene saved again is the scene saved before.
void Film::SaveAndReopen()
{
    ASSERT_NO_FATAL_FAILURE(GoToFrame(kFilmFrames));
    // Saved since the last change (the lip-sync): as it is on disk.
    const QStringList scene = XRV_SavedFilm(m_projectFile).Summary();
    ASSERT_FALSE(scene.isEmpty());
    ASSERT_NO_FATAL_FAILURE(ShowTab(kTimelineTab));
    const QImage timeline = m_user.Settled(In(kDock));
    const QImage camera = m_user.Settled(CameraViewArea());
    Shot(QStringLiteral("before-quitting"), m_main);
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+q")));
    ASSERT_TRUE(m_program.waitForFinished(60000)) << "the program did not quit";
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);

    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("^Celvane 4.0$")));
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+o")));
    ASSERT_TRUE(m_user.WaitForFileDialog(QStringLiteral("^Open Project$")))
        << "File > Open showed no file dialog";
    ASSERT_TRUE(m_user.EnterInFileDialog(QStringLiteral("^Open Project$"), m_projectFile))
        << "the Open Project dialog did not take " << m_projectFile.toStdString();
    m_main = m_user.WaitForWindow(QStringLiteral("^Celvane 4.0 - %1$").arg(QLatin1String(kFilmName)), 60000);
    ASSERT_FALSE(m_main.isEmpty()) << "File > Open did not open the film";
    m_user.Idle(m_main);
    if (m_user.FindWindow(QStringLiteral("^Camera View$")).isEmpty()) {
        ASSERT_NO_FATAL_FAILURE(ClickMenuItem(kWindowMenu, kCameraViewItem));
    }
    m_cameraView = MoveWindow(QStringLiteral("^Camera View$"), kFloatingViewPlace);
    ASSERT_NO_FATAL_FAILURE(GoToFrame(kFilmFrames));
    ASSERT_NO_FATAL_FAILURE(ShowTab(kTimelineTab));
    const QImage reopenedTimeline = m_user.BackTo(In(kDock), timeline, 200);
    // Before quitting the view showed frame 12's picture from playback, whose
    // smoothed edges round apart from the view's own drawing.
    const QImage reopenedCamera = m_user.Settled(CameraViewArea());
    Shot(QStringLiteral("reopened"), m_main);
    EXPECT_LT(XRV_DesktopUser::Changed(timeline, reopenedTimeline), 200)
        << "the reopened timeline does not show what it showed";
    EXPECT_LT(XRV_GreyDifferences(camera, reopenedCamera), 200)
        << "the reopened camera view does not show frame 12 as it showed it";

    // Saved again under another name, the scene is the one saved before.
    const QString again = m_home.filePath(QStringLiteral("Reopened"));
    QString file;
    const QString failed = m_user.SaveProjectAs(again, file, ShotPath(m_step, QStringLiteral("not-saved")));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    m_user.Idle(m_main);
    XRV_SavedFilm after(file);
    ASSERT_TRUE(after.IsRead());
    EXPECT_EQ(after.Summary(), scene) << "saved before:\n"
                                      << scene.join(QLatin1Char('\n')).toStdString() << "\nsaved after:\n"
                                      << after.Summary().join(QLatin1Char('\n')).toStdString();
    m_projectFile = file;
}

// File > Export Movie as a QuickTime movie (QuickTime Animation): ffprobe
// reads its codec, size, rate and frames; two of its frames as ffmpeg
// decodes them are the program's own render of the frames.
void Film::Movie()
{
    m_movie = m_home.filePath(QStringLiteral("walk.mov"));
    ASSERT_NO_FATAL_FAILURE(ExportThroughTheDialog(1, m_movie));
    ASSERT_TRUE(QFileInfo::exists(m_movie)) << "no movie written";
    const QJsonArray streams = ProbedStreams(m_movie);
    const QJsonObject video = StreamOf(streams, QStringLiteral("video"));
    EXPECT_EQ(video[QStringLiteral("codec_name")].toString(), QStringLiteral("qtrle"));
    EXPECT_EQ(video[QStringLiteral("width")].toInt(), 500);
    EXPECT_EQ(video[QStringLiteral("height")].toInt(), 375);
    EXPECT_EQ(video[QStringLiteral("r_frame_rate")].toString(), QStringLiteral("12/1"));
    EXPECT_EQ(video[QStringLiteral("nb_read_frames")].toString(), QString::number(kFilmFrames));
    const QJsonObject audio = StreamOf(streams, QStringLiteral("audio"));
    EXPECT_FALSE(audio.isEmpty()) << "the movie has no sound";
    // The speech outlasts the film: its sound lasts as the pictures do.
    EXPECT_NEAR(audio[QStringLiteral("duration")].toString().toDouble(),
                video[QStringLiteral("duration")].toString().toDouble(), 1.0 / 12)
        << "the sound does not last as the pictures do";

    const QString frames = m_home.filePath(QStringLiteral("decoded"));
    ASSERT_TRUE(QDir().mkpath(frames));
    const ToolRun decode = RunTool(QStringLiteral("ffmpeg"),
                                   {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                                    QStringLiteral("-i"), m_movie, frames + QStringLiteral("/%02d.png")});
    ASSERT_EQ(decode.exitCode, 0) << decode.out.toStdString();
    XRV_SavedFilm saved(m_projectFile);
    ASSERT_TRUE(saved.IsRead());
    for (int frame : {0, kFilmFrames - 1}) {
        SCOPED_TRACE(frame + 1);
        const QImage decoded =
            QImage(frames + QStringLiteral("/%1.png").arg(frame + 1, 2, 10, QLatin1Char('0')))
                .convertToFormat(QImage::Format_RGB32);
        const QImage own = OwnFrame(saved, 0, frame);
        XRV_SaveShot(decoded, ShotPath(m_step, QStringLiteral("movie-frame-%1").arg(frame + 1)));
        XRV_SaveShot(own, ShotPath(m_step, QStringLiteral("own-frame-%1").arg(frame + 1)));
        ASSERT_EQ(decoded.size(), QSize(500, 375));
        EXPECT_GT(DarkIn(own), 200) << "the program's own render shows no drawing";
        EXPECT_LT(XRV_GreyDifferences(decoded, own), 500 * 375 / 100)
            << "the movie's frame is not the render";
    }
}

// File > Export Movie as an image sequence: twelve numbered PNG images
// that ffprobe reads at the camera's size, two of them the render.
void Film::ImageSequence()
{
    const QString folder = m_home.filePath(QStringLiteral("sequence"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_NO_FATAL_FAILURE(ExportThroughTheDialog(3, folder + QStringLiteral("/walk.png")));
    const QStringList images = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    EXPECT_EQ(images.size(), kFilmFrames) << images.join(QLatin1Char(' ')).toStdString();
    XRV_SavedFilm saved(m_projectFile);
    ASSERT_TRUE(saved.IsRead());
    for (int i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(images[i].toStdString());
        const QJsonObject image =
            StreamOf(ProbedStreams(QDir(folder).filePath(images[i])), QStringLiteral("video"));
        EXPECT_EQ(image[QStringLiteral("codec_name")].toString(), QStringLiteral("png"));
        EXPECT_EQ(image[QStringLiteral("width")].toInt(), 500);
        EXPECT_EQ(image[QStringLiteral("height")].toInt(), 375);
        if (i != 0 && i != kFilmFrames - 1)
            continue;
        const QImage read = QImage(QDir(folder).filePath(images[i])).convertToFormat(QImage::Format_RGB32);
        EXPECT_LT(XRV_GreyDifferences(read, OwnFrame(saved, 0, i)), 500 * 375 / 100)
            << "the image is not the render";
    }
}

// The bounding box of the dark pixels.
QRect DarkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

// File > Export Drawing to PDF with the cell of the second drawing current:
// qpdf checks the file, and the page pdftoppm draws shows the drawing as the
// program draws it, where the page's field puts it.
void Film::Pdf()
{
    ASSERT_NO_FATAL_FAILURE(ShowTab(kSheetTab));
    ASSERT_TRUE(m_user.Click(SheetCell(2, 4)));
    m_user.Idle(m_main);
    ASSERT_NO_FATAL_FAILURE(ClickMenuItem(kFileMenu, kPdfItem, QString(), false));
    ASSERT_TRUE(m_user.WaitForFileDialog(QStringLiteral("^Save As$"))) << "no file dialog for the PDF";
    const QString pdf = m_home.filePath(QStringLiteral("drawing"));
    ASSERT_TRUE(m_user.EnterInFileDialog(QStringLiteral("^Save As$"), pdf)) << "the file dialog stayed";
    ASSERT_TRUE(XRV_DesktopUser::WaitForFile(pdf + QStringLiteral(".pdf"), 60000)) << "no PDF written";
    // The message that says where it went.
    ASSERT_TRUE(m_user.WaitForDialog(QStringLiteral("^Celvane 4.0$"), 30000)) << "no message about the PDF";
    Shot(QStringLiteral("pdf-written"));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    EXPECT_TRUE(m_user.WaitForWindowGone(QStringLiteral("^Celvane 4.0$"), 20000));

    const ToolRun check =
        RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf + QStringLiteral(".pdf")});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    const ToolRun render = RunTool(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                    QStringLiteral("-singlefile"), pdf + QStringLiteral(".pdf"),
                                    m_home.filePath(QStringLiteral("page"))});
    ASSERT_EQ(render.exitCode, 0) << render.out.toStdString();
    const QImage page =
        QImage(m_home.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    XRV_SaveShot(page, ShotPath(m_step, QStringLiteral("pdf-page")));
    ASSERT_EQ(page.size(), QSize(864, 648)) << "not the page of the standard field";

    XRV_SavedFilm saved(m_projectFile);
    ASSERT_TRUE(saved.IsRead());
    const QImage own = saved.RenderDrawings(0, 3, page.size());
    XRV_SaveShot(own, ShotPath(m_step, QStringLiteral("own-drawing")));
    const QRect onPage = DarkBox(page);
    const QRect drawn = DarkBox(own);
    ASSERT_FALSE(onPage.isEmpty()) << "the page is empty";
    ASSERT_FALSE(drawn.isEmpty()) << "the program's own render of the drawing is empty";
    // The field fills the page; the drawing view shows it at its base zoom:
    // the drawing is the same shape, scaled about the middle.
    const QImage ownShape =
        own.copy(drawn).scaled(onPage.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage flat(ownShape.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, ownShape);
    const QImage pageShape = page.copy(onPage);
    EXPECT_LT(XRV_GreyDifferences(pageShape, flat), onPage.width() * onPage.height() / 8)
        << "the page does not show the drawing's shape";
    const QPointF pageMiddle = QRectF(onPage).center() - QPointF(432, 324);
    const QPointF ownMiddle = (QRectF(drawn).center() - QPointF(432, 324));
    EXPECT_NEAR(pageMiddle.x() * double(drawn.width()) / onPage.width(), ownMiddle.x(), 8);
    EXPECT_NEAR(pageMiddle.y() * double(drawn.height()) / onPage.height(), ownMiddle.y(), 8);
}

// What Ruffle, in headless Chromium, made of the movies (their metadata,
// console errors and the pixels asked for), or a failure.
QJsonArray RuffleResults(const QJsonArray& requests)
{
    const QString folder = QStringLiteral(CELVANE_SWF_CHECK);
    if (!QDir(folder + QStringLiteral("/node_modules/@ruffle-rs/ruffle")).exists()) {
        ADD_FAILURE() << "Ruffle is not installed: " << RuffleInstallFailure(folder);
        return {};
    }
    const QString tag = QString::number(QCoreApplication::applicationPid());
    const QString requestsFile = folder + QStringLiteral("/film-requests-") + tag + QStringLiteral(".json");
    const QString resultsFile = folder + QStringLiteral("/film-results-") + tag + QStringLiteral(".json");
    {
        QFile file(requestsFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(QJsonDocument(requests).toJson());
    }
    const ToolRun run = RunTool(QStringLiteral(CELVANE_NODE),
                                {folder + QStringLiteral("/check.mjs"), QStringLiteral(CELVANE_CHROMIUM),
                                 folder, requestsFile, resultsFile},
                                240000);
    QFile::remove(requestsFile);
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    QFile file(resultsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray results = QJsonDocument::fromJson(file.readAll()).array();
    file.remove();
    return results;
}

// File > Export Movie as a Flash movie: swfparser reads every tag; Ruffle
// plays it with its size, rate and frames, and shows its first and last
// frames (exported alone) as the program renders them.
void Film::Swf()
{
    const QString served =
        QStringLiteral(CELVANE_SWF_CHECK "/movies/film-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(QDir().mkpath(served));
    const QString movie = served + QStringLiteral("/walk.swf");
    ASSERT_NO_FATAL_FAILURE(ExportThroughTheDialog(0, movie));
    ASSERT_TRUE(QFileInfo::exists(movie)) << "no Flash movie written";
    QFile::remove(m_home.filePath(QStringLiteral("walk.swf")));
    QFile::copy(movie, m_home.filePath(QStringLiteral("walk.swf")));
    const ToolRun parsed =
        RunTool(QStringLiteral(CELVANE_SWFPARSER), {QStringLiteral("-t"), QStringLiteral("-c"), movie});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.out.toStdString();
    const QString listing = QString::fromUtf8(parsed.out);
    EXPECT_TRUE(listing.contains(QStringLiteral("Version=6"))) << listing.toStdString();
    EXPECT_TRUE(listing.contains(QStringLiteral("FrameRate=3072"))) << listing.toStdString();
    EXPECT_TRUE(listing.contains(QStringLiteral("FrameCount=%1").arg(kFilmFrames))) << listing.toStdString();
    EXPECT_EQ(listing.count(QRegularExpression(QStringLiteral("^ShowFrame\\(\\)$"),
                                               QRegularExpression::MultilineOption)),
              kFilmFrames)
        << listing.toStdString();
    QString failing = listing;
    failing.remove(QRegularExpression(QStringLiteral("FailingObject\\(name=DefineFont2[^\n]*")));
    EXPECT_FALSE(failing.contains(QStringLiteral("FailingObject"))) << listing.toStdString();
    EXPECT_FALSE(listing.contains(QStringLiteral("Traceback"))) << listing.toStdString();

    const int ends[2] = {1, kFilmFrames};
    for (int end : ends)
        ASSERT_NO_FATAL_FAILURE(
            ExportThroughTheDialog(0, served + QStringLiteral("/frame-%1.swf").arg(end), end, end));

    XRV_SavedFilm saved(m_projectFile);
    ASSERT_TRUE(saved.IsRead());
    QImage own[2];
    QJsonArray requests;
    const QString relative = QStringLiteral("movies/film-%1/").arg(QCoreApplication::applicationPid());
    requests.append(
        QJsonObject{{"movie", relative + QStringLiteral("walk.swf")}, {"width", 500}, {"height", 375}});
    // Where the program draws ink and where it leaves the background.
    std::vector<QPoint> points[2];
    for (int i = 0; i < 2; ++i) {
        own[i] = OwnFrame(saved, 0, ends[i] - 1);
        const std::vector<QPoint> ink = StrokeCore(own[i], own[i].rect().adjusted(5, 5, -5, -5));
        for (std::size_t k = 0; k < ink.size() && points[i].size() < 6;
             k += std::max<std::size_t>(1, ink.size() / 6))
            points[i].push_back(ink[k]);
        for (QPoint blank : {QPoint(20, 20), QPoint(480, 20), QPoint(20, 355), QPoint(480, 355)})
            points[i].push_back(blank);
        QJsonArray pixels;
        for (const QPoint& p : points[i])
            pixels.append(QJsonArray{p.x(), p.y()});
        requests.append(QJsonObject{{"movie", relative + QStringLiteral("frame-%1.swf").arg(ends[i])},
                                    {"width", 500},
                                    {"height", 375},
                                    {"pixels", pixels}});
    }
    const QJsonArray results = RuffleResults(requests);
    QDir(served).removeRecursively();
    ASSERT_EQ(results.size(), 3);
    for (int r = 0; r < 3; ++r) {
        const QJsonObject result = results[r].toObject();
        SCOPED_TRACE(result["movie"].toString().toStdString());
        EXPECT_TRUE(result["errors"].toArray().isEmpty())
            << QJsonDocument(result["errors"].toArray()).toJson().toStdString();
        const QJsonObject metadata = result["metadata"].toObject();
        EXPECT_EQ(metadata["width"].toInt(), 500);
        EXPECT_EQ(metadata["height"].toInt(), 375);
        EXPECT_EQ(metadata["frameRate"].toDouble(), 12.0);
        EXPECT_EQ(metadata["numFrames"].toInt(), r == 0 ? kFilmFrames : 1);
        if (r == 0)
            continue;
        const QJsonArray seen = result["pixels"].toArray();
        ASSERT_EQ(seen.size(), qsizetype(points[r - 1].size()));
        for (qsizetype p = 0; p < seen.size(); ++p) {
            const QPoint at = points[r - 1][std::size_t(p)];
            SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
            const QRgb ours = own[r - 1].pixel(at);
            const QJsonArray theirs = seen[p].toArray();
            EXPECT_NEAR(theirs[0].toInt(), qRed(ours), 40);
            EXPECT_NEAR(theirs[1].toInt(), qGreen(ours), 40);
            EXPECT_NEAR(theirs[2].toInt(), qBlue(ours), 40);
        }
    }
}

// A new scene from the scene manager, made current; the Flash movie
// imported into it through the timeline's File > Import Files: the scene
// then draws as the film does.
void Film::SwfImport()
{
    const QRect manager = ShowSceneManager();
    ASSERT_FALSE(manager.isEmpty()) << "Window > Scene Manager opened nothing";
    const QImage one = m_user.Settled(manager);
    ASSERT_TRUE(m_user.Click(QPoint(manager.left() + 18, manager.bottom() - 18)));
    const QImage two = m_user.ChangedFrom(manager, one);
    Shot(QStringLiteral("scene-added"));
    ASSERT_NO_FATAL_FAILURE(MakeSceneCurrent(manager, 1));
    ASSERT_NO_FATAL_FAILURE(ShowTab(kTimelineTab));
    ASSERT_NO_FATAL_FAILURE(ChooseRow(1));
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+i")));
    const bool asked = m_user.WaitForFileDialog(QStringLiteral("^(Open|Import.*)$"));
    Shot(QStringLiteral("import-dialog"));
    ASSERT_TRUE(asked) << "File > Import Files showed no file dialog";
    ASSERT_TRUE(m_user.EnterInFileDialog(QStringLiteral("^(Open|Import.*)$"),
                                         m_home.filePath(QStringLiteral("walk.swf"))))
        << "the import took no file";
    m_user.Idle(m_main, 60000);
    Shot(QStringLiteral("imported"));

    const std::unique_ptr<XRV_SavedFilm> saved = SaveAndRead();
    ASSERT_TRUE(saved->IsRead());
    ASSERT_NE(saved->Scene(1), nullptr) << "no second scene saved";
    for (int frame : {0, kFilmFrames - 1}) {
        SCOPED_TRACE(frame + 1);
        const QImage film = OwnFrame(*saved, 0, frame);
        const QImage imported = OwnFrame(*saved, 1, frame);
        XRV_SaveShot(imported, ShotPath(m_step, QStringLiteral("imported-frame-%1").arg(frame + 1)));
        EXPECT_GT(DarkIn(imported), DarkIn(film) / 2) << "the imported scene draws little of the film";
        EXPECT_LT(XRV_GreyDifferences(film, imported), 500 * 375 / 50)
            << "the imported scene does not draw as the film";
    }
}

// The cells of the film's drawing element dragged from the exposure sheet
// into a new catalog of the local library: a template.
void Film::TemplateSaved()
{
    const QRect manager = ShowSceneManager();
    ASSERT_FALSE(manager.isEmpty());
    ASSERT_NO_FATAL_FAILURE(MakeSceneCurrent(manager, 0));
    ASSERT_TRUE(m_user.Click(At(kLibraryTab)));
    m_user.Idle(m_main);
    const QImage tree = m_user.Settled(In(kLibraryTree));
    ASSERT_TRUE(m_user.MoveTo(At(kLocalLibraryRow)));
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the library tree showed no menu";
    ASSERT_TRUE(m_user.Keys({QStringLiteral("Down"), QStringLiteral("Return")}));
    ASSERT_TRUE(m_user.WaitForMenusGone());
    // The new catalog's name is being edited: the person keeps it.
    m_user.ChangedFrom(In(kLibraryTree), tree);
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    m_user.Idle(m_main);

    ASSERT_NO_FATAL_FAILURE(ShowTab(kSheetTab));
    ASSERT_TRUE(m_user.Click(At(kSheetFirstCell + QPoint(kSheetColumnStep, -20))));
    QElapsedTimer sinceClick;
    sinceClick.start();
    XRV_DesktopUser::WaitOutDoubleClick(sinceClick);
    const QImage list = m_user.Settled(In(kLibraryList));
    ASSERT_NO_FATAL_FAILURE(DragThrough(SheetCell(2, 5), At(kLibraryListEmpty), 12));
    const QImage dropped = m_user.ChangedFrom(In(kLibraryList), list);
    Shot(QStringLiteral("template-dropped"));
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
    m_user.Idle(m_main);
    Shot(QStringLiteral("template-named"));
    EXPECT_GT(DarkIn(m_user.Look(In(kLibraryList))), DarkIn(list) + 30) << "the library lists no template";
    // The project's local library is written with the project.
    const std::unique_ptr<XRV_SavedFilm> saved = SaveAndRead();
    QStringList templates;
    QDirIterator found(m_home.path(), {QStringLiteral("*.zqv")}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        templates << found.next();
    EXPECT_EQ(templates.size(), 1) << templates.join(QLatin1Char(' ')).toStdString();
    m_template = templates.value(0);
}
// The template dragged from the library's list into the second scene's
// exposure sheet, right of its columns: a new element there exposes the
// film's four drawings over its twelve frames, as the cells were.
void Film::TemplateDropped()
{
    ASSERT_FALSE(m_template.isEmpty()) << "no template saved";
    const auto drawingLevels = [](const CDopeSheetObj& scene) {
        std::vector<const AS_DopeSheetLevelObj*> levels;
        for (const CDopeSheetObj::LevelListElem& entry : scene.GetLevelList())
            if (!entry.deleted && entry.GetLevel() && entry.GetLevel()->GetLevelType() == AS_VECTOR_LEVEL)
                levels.push_back(entry.GetLevel());
        return levels;
    };
    QSet<QString> before;
    {
        XRV_SavedFilm saved(m_projectFile);
        ASSERT_TRUE(saved.IsRead());
        ASSERT_NE(saved.Scene(1), nullptr);
        for (const AS_DopeSheetLevelObj* level : drawingLevels(*saved.Scene(1)))
            before.insert(level->GetDecoratedLevelName().ToQString());
    }
    const QRect manager = ShowSceneManager();
    ASSERT_FALSE(manager.isEmpty());
    ASSERT_NO_FATAL_FAILURE(MakeSceneCurrent(manager, 1));
    ASSERT_NO_FATAL_FAILURE(ShowTab(kSheetTab));
    const QImage sheet = m_user.Settled(In(kDock));
    ASSERT_NO_FATAL_FAILURE(DragThrough(At(kLibraryFirstItem), SheetCell(6, 1), 12));
    m_user.ChangedFrom(In(kDock), sheet);
    Shot(QStringLiteral("template-dropped"), m_main);

    const std::unique_ptr<XRV_SavedFilm> saved = SaveAndRead();
    ASSERT_TRUE(saved->IsRead());
    const std::vector<const AS_DopeSheetLevelObj*> levels = drawingLevels(*saved->Scene(1));
    ASSERT_EQ(levels.size(), std::size_t(before.size()) + 1) << "the drop made no element in the scene";
    const AS_DopeSheetLevelObj* film = XRV_SavedFilm::Level(*saved->Scene(0), QStringLiteral("Drawing"));
    ASSERT_NE(film, nullptr);
    // The drawings are named after the element, which the scene names apart
    // from its own: the cells compare by which drawing each frame shows.
    const auto pattern = [](const AS_DopeSheetLevelObj& level) {
        const QStringList cells = XRV_SavedFilm::CellNames(level, kFilmFrames);
        std::vector<qsizetype> firstShown;
        for (const QString& cell : cells)
            firstShown.push_back(cell.isEmpty() ? -1 : cells.indexOf(cell));
        return firstShown;
    };
    const auto added = std::find_if(levels.begin(), levels.end(), [&](const AS_DopeSheetLevelObj* level) {
        return !before.contains(level->GetDecoratedLevelName().ToQString());
    });
    ASSERT_TRUE(added != levels.end());
    EXPECT_EQ(pattern(**added), pattern(*film)) << "the new element does not expose the film's cells: "
                                                << saved->Summary().join(QLatin1Char('\n')).toStdString();
    for (int frame = 0; frame < kFilmFrames; ++frame)
        EXPECT_EQ(XRV_SavedFilm::StrokesAt(**added, frame), XRV_SavedFilm::StrokesAt(*film, frame))
            << "frame " << frame + 1 << " does not show the film's drawing";
}

class ShortFilm : public testing::Test
{
protected:
    static void TearDownTestSuite() { s_film.reset(); }
    static void Check(std::size_t step)
    {
        if (!s_film)
            s_film = std::make_unique<Film>();
        s_film->Maker().Reach(step);
        s_film->Maker().Report(step);
    }

    static inline std::unique_ptr<Film> s_film;
};

TEST_F(ShortFilm, step_01_a_new_project_is_named_created_and_saved)
{
    Check(0);
}

TEST_F(ShortFilm, step_02_four_drawings_are_drawn_with_the_brush_one_a_frame)
{
    Check(1);
}

TEST_F(ShortFilm, step_03_the_drawings_are_exposed_over_twelve_frames_from_the_exposure_sheet)
{
    Check(2);
}

TEST_F(ShortFilm, step_04_a_parent_peg_is_keyed_at_frames_1_and_12_with_the_transform_tool)
{
    Check(3);
}

TEST_F(ShortFilm, step_05_a_middle_key_is_added_dragged_and_eased_in_the_function_editor)
{
    Check(4);
}

TEST_F(ShortFilm, step_06_the_camera_moves_on_a_parent_peg_keyed_in_the_top_view)
{
    Check(5);
}

TEST_F(ShortFilm, step_07_speech_is_imported_as_a_sound_element_and_lip_synced)
{
    Check(6);
}

TEST_F(ShortFilm, step_08_the_sound_editor_shows_the_lip_synced_elements_clip_and_mouths)
{
    Check(7);
}

TEST_F(ShortFilm, step_09_playback_shows_the_frames_in_the_camera_view)
{
    Check(8);
}

TEST_F(ShortFilm, step_10_the_film_is_saved_quit_and_reopened_as_it_was)
{
    Check(9);
}

TEST_F(ShortFilm, step_11_a_quicktime_movie_is_exported_as_the_program_renders_it)
{
    Check(10);
}

TEST_F(ShortFilm, step_12_a_png_sequence_is_exported_as_the_program_renders_it)
{
    Check(11);
}

TEST_F(ShortFilm, step_13_a_drawing_is_exported_to_pdf_as_the_program_draws_it)
{
    Check(12);
}

TEST_F(ShortFilm, step_14_a_flash_movie_is_exported_and_ruffle_plays_it_as_the_program_renders_it)
{
    Check(13);
}

TEST_F(ShortFilm, step_15_the_flash_movie_comes_back_into_a_new_scene)
{
    Check(14);
}

TEST_F(ShortFilm, step_16_a_template_is_saved_from_the_cells_into_the_library)
{
    Check(15);
}

TEST_F(ShortFilm, step_17_the_template_is_dropped_into_another_scene_on_the_exposure_sheet)
{
    Check(16);
}

} // namespace xrv_film
