#pragma once
// The modal sound element editor: the clip view of the whole element and
// the waveform of the selected clip, the selected clip's fields, volume and
// zoom sliders, transport for the clip and for the element, the eight mouth
// buttons of the pointer frame and the lip-sync, delete and import buttons.
// Every edit goes straight into the caller's clip vector; the caller keeps
// or drops it by the dialog's result.

#include "SE_SoundLevelDlgData.h"
#include "SE_UpdateData.h"
#include "SE_WindowAsker.h"
#include "UI_DialogController.h"

#include <QPixmap>

#include <array>
#include <functional>
#include <vector>

class MMX_SoundDataIteratorInterface;
class MMX_SoundPlayer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class QTimer;
class QToolButton;
class SE_ScrollerQt;
class SE_SingleWaveView;
class SE_SoundLevelView;

class SE_SoundLevelEditorDlg : public UI_DialogController, public SE_DataObserverInterface
{
    Q_OBJECT
public:
    // Makes the players of both transports over their iterator (owned by the
    // player); null for the default sound output.
    using PlayerFactory = std::function<MMX_SoundPlayer*(MMX_SoundDataIteratorInterface*)>;

    SE_SoundLevelEditorDlg(std::vector<AS_DopeSheetSoundCell>& clips, bool& streamed, long frameRate,
                           unsigned long soundColour, QWidget* parent);
    ~SE_SoundLevelEditorDlg() override;

    static void SetPlayerFactory(PlayerFactory factory);
    // The mouth image of a code 1 to 8 (A to G, X); a drawn placeholder when
    // the picture is missing.
    static QPixmap MouthImage(int code, bool big);

    // The clip view tells the pointer frame (counted from 1).
    virtual void SetFramePointer(int frame);
    void SetFramePointer();
    int GetFramePointer() const { return m_framePointer; }
    void OnUpdateSoundData(const SE_UpdateData& data) override;

    SE_SoundLevelDlgData& GetModel() { return m_model; }
    SE_SoundLevelView* GetLevelView() const { return m_levelView; }
    SE_SingleWaveView* GetWaveView() const { return m_waveView; }
    bool IsPlaying() const { return m_player != nullptr; }
    bool IsLevelPlayback() const { return m_levelPlayback; }

public Q_SLOTS:
    void OnStartFrameChange();
    void OnStopFrameChange();
    void OnStartTimeChange();
    void OnStopTimeChange();
    void OnLoopingChange();
    void SetBufferVolume(int value);
    void zoomChanged(int value);
    void OnEnableScrubbingClicked(bool on);
    void OnStreamLevel(bool on);
    void OnPlayStopwave(bool on);
    void OnPlayStoplevel(bool on);
    void OnStoplevel();
    void OnStopwave();
    void OnPlaylevel();
    void OnPlaywave();
    void OnRewindlevel();
    void OnPrevFramelevel();
    void OnNextFramelevel();
    void OnGotoEndlevel();
    void OnRewindwave();
    void OnLipsyncMouthA() { SetMouth(1); }
    void OnLipsyncMouthB() { SetMouth(2); }
    void OnLipsyncMouthC() { SetMouth(3); }
    void OnLipsyncMouthD() { SetMouth(4); }
    void OnLipsyncMouthE() { SetMouth(5); }
    void OnLipsyncMouthF() { SetMouth(6); }
    void OnLipsyncMouthG() { SetMouth(7); }
    void OnLipsyncMouthX() { SetMouth(8); }
    void OnLipSync();
    void OnDelete();
    void OnImport();
    void OnPlaybackTimer();

private:
    void FindWidgets();
    void SetIcons();
    void MakeConnections();
    void InitInterface();
    void UpdateInfo();
    void EnableDisableButtons();
    void SetWaveForWaveView();
    void SetSoundPlaying(bool playing, bool level);
    void SetMouth(int code);
    void StartPlaybackTimer();
    void StopPlaybackTimer();
    void EnableScrollers(bool on);
    void DeletePlayer();
    bool HasSelection() const;
    void PlaybackRange(long& r1, long& r2) const;
    void MovePointer(int frame);

    SE_SoundLevelDlgData m_model;
    // The model's questions, asked over this dialog.
    SE_WindowAsker m_asker;
    SE_ScrollerQt* m_levelScroller = nullptr;
    SE_ScrollerQt* m_bufferScroller = nullptr;
    SE_SoundLevelView* m_levelView = nullptr;
    SE_SingleWaveView* m_waveView = nullptr;
    QScrollBar* m_levelScrollBar = nullptr;
    QScrollBar* m_bufferScrollBar = nullptr;
    QLineEdit* m_startFrameEdit = nullptr;
    QLineEdit* m_stopFrameEdit = nullptr;
    QLineEdit* m_startTimeEdit = nullptr;
    QLineEdit* m_stopTimeEdit = nullptr;
    QLineEdit* m_loopCountEdit = nullptr;
    QSlider* m_soundVolume = nullptr;
    QSlider* m_zoomSlider = nullptr;
    QCheckBox* m_scrubbingCheckbox = nullptr;
    QCheckBox* m_streamed = nullptr;
    QPushButton* m_lipSyncButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_importButton = nullptr;
    QToolButton* m_rewindLevel = nullptr;
    QToolButton* m_prevFrameLevel = nullptr;
    QToolButton* m_playStopLevel = nullptr;
    QToolButton* m_nextFrameLevel = nullptr;
    QToolButton* m_gotoendLevel = nullptr;
    QToolButton* m_loopLevel = nullptr;
    QToolButton* m_rewindWave = nullptr;
    QToolButton* m_playStopWave = nullptr;
    std::array<QToolButton*, 8> m_mouthButtons{};
    QLabel* m_lipsyncPreview = nullptr;
    QLabel* m_lipsyncUserName = nullptr;
    QLabel* m_currentFrame = nullptr;
    QLabel* m_soundName = nullptr;
    QLabel* m_soundProperties = nullptr;
    std::array<QPixmap, 8> m_mouthImages;
    MMX_SoundPlayer* m_player = nullptr;
    bool m_levelPlayback = false;
    bool m_stopRequest = false;
    QTimer* m_playbackTimer = nullptr;
    int m_framePointer = 1;
};
