#pragma once
// The parts import program's one window: the workbooks of the program
// folder (one per vehicle make), the worksheets of the chosen one (one per
// model) to tick, and the run that writes their rows into the parts
// dictionary, adding the makes and models it does not find. A run is one
// transaction: completed it commits, cancelled or failed nothing of it
// stays. The database is the program's own, through a vkStore object of
// this window.

#include "components/dataaccess/QoraDataAccessInterface.h"
#include "platform/ui/InputCutOff.h"
#include "tools/stockload/Workbook.h"

#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class vaSpread;

namespace stockload {

class frmMain : public QWidget {
    Q_OBJECT

public:
    // `folder` is where the workbooks are: the program folder unless a
    // test says otherwise.
    explicit frmMain(const QString& folder = QString(), QWidget* parent = nullptr);
    ~frmMain() override;

    // Start-up: lists the workbooks and connects to the database; false
    // when there is no connection (the data component has said why) and
    // the program must end.
    bool Form_Load();

    // The program's title on its messages.
    static QString Title() { return QStringLiteral("vkStockLoad"); }

    bool Importing() const { return m_importing; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Failures a run stops on: the user's cancel, or a statement that
    // failed (its box shown by the data component).
    static constexpr int Cancelled = -1;
    static constexpr int Failed = -2;

    void ListWorkbooks();
    void cboFiles_Click(int index);
    void cmdImport_Click();
    // How a run that does not complete ended: the user's cancel (the log
    // is cleared) or a failure (the log shows how far the run came).
    enum class EndOfRun { Cancelled, Failed };
    void EndRun(EndOfRun end);
    // Takes in and drops the input the window system still holds from the run.
    void DropInputOfTheRun();
    // Keys typed while a workbook is read wait for its end (typing ahead)
    // and then act as typed, on the window as the reading left it.
    bool HoldKeyOfTheReading(QObject* watched, QEvent* event);
    void TypeHeldKeys();
    void SetRunControls(bool enabled);
    int GetMakeId(const QString& makeName);
    int GetModelId(const QString& modelName, int makeId);
    int ImportSheet(const QString& sheetName, int makeId, const QString& makeName, int modelId,
                    const QString& modelName);
    // True for a number no part holds yet, false for a repeated one,
    // nothing when the lookup failed.
    std::optional<bool> IsNewPartCode(const QString& partCode);
    // A log line of the run; it reaches the list with the next frame at the latest.
    void AddLog(const QString& line);
    void FlushLog();
    void ClearLog();
    // The width of a line of plain characters in the list's font, summed
    // from each one's own; -1 for a line holding any other.
    int PlainLineWidth(const QString& line);
    // The run as it stands in the window: the log lines so far, the row
    // label, the progress bar.
    void ShowRun();
    // Holds (or lets go of) the drawing of the log and the progress bar between frames.
    void HoldDrawing(bool hold);
    // The turn of the event loop of each row, drawing the log, the row
    // label and the progress bar only now and then.
    void TurnEventLoop();
    void LayoutPanes(int position);

    QString m_folder;
    std::optional<Workbook> m_workbook;
    qv::ComPtr<vkStore::_QoraDataAccess> m_objDataAccess;
    bool m_importing = false;
    bool m_reading = false;     // while a workbook is read
    bool m_stopReading = false; // the clerk left while it was read (关闭, the close box, Esc)
    std::deque<std::unique_ptr<QKeyEvent>> m_heldKeys; // typed while it was read, in order
    bool m_cancel = false;
    int m_unkeptRows = 0;       // rows of the run refused for a formula result the workbook does not keep
    // Rows of the run, counted, the first few of them named by sheet and row.
    struct NamedRows {
        static constexpr int Named = 5;
        int count = 0;
        std::vector<std::pair<QString, int>> first;   // (sheet, row)
        void Add(const QString& sheet, int row);
        // "工作表“卡罗拉”第2、5行，工作表“凯美瑞”第3行", with "等" after the first few.
        QString Names() const;
    };
    NamedRows m_oneLineRows;    // rows written with a name, unit or producer made one line
    NamedRows m_cleanedRows;    // rows written with invisible characters dropped from a name, unit or producer
    int m_markedParts = 0;      // parts there before the run whose repeated number was set to the marker
    // With the option only: each number the run wrote, with the sheet (its
    // index) and row that wrote it last.
    QHash<QString, std::pair<int, int>> m_runRows;
    // The log lines of the rows the run wrote: their places in the log and
    // the length of the name each shows after its mark (a run of many rows
    // keeps no second copy of each name).
    std::vector<std::pair<int, int>> m_writtenLines;
    bool m_dropInput = false;   // while the input of a finished run is dropped
    // Drops what the user pressed before the last run ended, whenever it arrives.
    qv::ui::InputCutOff m_inputCutOff;
    int m_dragX = 0;
    int m_logWidth = 0;         // the widest log line so far
    int m_logLineHeight = 0;    // the height of the first log line
    // What the view adds to a plain line's width (-1 until a plain line as
    // high as the first is measured), and each character's width (see
    // PlainLineWidth).
    int m_plainToShownWidth = -1;
    std::vector<qint16> m_charWidths;
    // When the window is drawn while it reads a workbook or runs: at most
    // every MinGapMs (ten frames a second, as smooth as a count and a bar
    // need to look), and no more than a fortieth of the time however long
    // a frame takes to draw (a busy machine takes tens of milliseconds):
    // the next frame waits forty times the last one's drawing from its
    // start, up to MaxGapMs.
    class FramePacer {
    public:
        static constexpr qint64 MinGapMs = 100;
        static constexpr qint64 MaxGapMs = 1000;
        static constexpr qint64 GapPerDrawing = 40;
        bool Due() const { return !m_last.isValid() || m_last.elapsed() >= m_gapMs; }
        // A frame begins: hand its clock to Drawn once it is drawn.
        static QElapsedTimer Begin() {
            QElapsedTimer frame;
            frame.start();
            return frame;
        }
        void Drawn(const QElapsedTimer& frame) {
            m_gapMs = std::clamp(GapPerDrawing * frame.elapsed(), MinGapMs, MaxGapMs);
            m_last = frame;
        }

    private:
        QElapsedTimer m_last;   // when the last frame began
        qint64 m_gapMs = MinGapMs;
    };
    FramePacer m_frames;
    QStringList m_pendingLog;   // log lines not yet in the list
    // The row label, shown with the next frame: the model and how far its
    // sheet's run has come (its text made only as it is shown).
    struct RowLabel {
        QString model;
        int row = 0;
        int rows = 0;
        QString Text() const;
    };
    RowLabel m_rowLabel;

    QLabel* m_Label1;
    QComboBox* m_cboFiles;
    QCheckBox* m_chkSetPart;
    QGroupBox* m_fraModel;
    vaSpread* m_spdModel;
    QWidget* m_cmdMove;
    QWidget* m_picMove;
    QGroupBox* m_fraInfo;
    QListWidget* m_lstInfo;
    QProgressBar* m_psbMain;
    QLabel* m_lblInfo;
    QPushButton* m_cmdImport;
    QPushButton* m_cmdExit;
    QLabel* m_StatusPanel[2];
};

} // namespace stockload
