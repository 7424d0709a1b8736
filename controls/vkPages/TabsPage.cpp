/*
 * Builds the Tabs design page and keeps it in step with a tab strip it reaches only through
 * dispatch calls. The scroll bar picks the tab index. fill reads that tab's members into the
 * fields with m_filling set, so those reads do not count as edits, while every user edit sets
 * m_changed. Before the page moves to another tab, adds one, or closes with OK, ApplyChanges
 * writes the fields back to the tab in m_shown; a width that is no number blocks the step. The
 * exported factory at the end builds the page for a host.
 */
#include "controls/vkPages/TabsPage.h"

#include "controls/vkPages/TabsPageApi.h"
#include "controls/vkPages/vkPagesTypes.h"
#include "platform/com/StdObjects.h"
#include "platform/value/ValueError.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vkPages {

namespace {

// When PictureOf finds no picture object the result is a null image, which the page shows as no
// picture.
QImage PictureImage(const qv::Variant& v) {
    const auto picture = qv::PictureOf(v);
    return picture ? picture->image() : QImage();
}

qv::Variant PictureVariant(const QImage& image) {
    // A null image is written as an empty object reference; this is how clearing a tab's picture
    // reaches the control.
    if (image.isNull()) return qv::Variant(qv::ComPtr<qv::IUnknown>());
    const auto picture = qv::NewPicture(image);
    return qv::Variant(qv::ComPtr<qv::IUnknown>(picture.get()));
}

} // namespace

TabsPage::TabsPage(QWidget* parent, mCommonDialog::ShowOpenFn showOpen)
    : QDialog(parent), m_showOpen(std::move(showOpen)) {
    setObjectName(QStringLiteral("Tabs"));
    setWindowTitle(QStringLiteral("Tabs"));
    // An empty function, which the exported factory passes for a null pointer, falls back to the
    // real file dialog.
    if (!m_showOpen) m_showOpen = &mCommonDialog::ShowOpen;

    auto* grid = new QGridLayout;
    m_txtIndex = new QLineEdit(this);
    m_txtIndex->setObjectName(QStringLiteral("txtIndex"));
    m_txtIndex->setReadOnly(true);
    m_hsb = new QScrollBar(Qt::Horizontal, this);
    m_hsb->setObjectName(QStringLiteral("hsb"));
    // The range stays 0..0 until SelectionChanged learns the tab count. The minimum stays 0, so
    // index 0 can be reached, and fill disables Delete there.
    m_hsb->setRange(0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Index :"), this), 0, 0);
    grid->addWidget(m_txtIndex, 0, 1);
    grid->addWidget(m_hsb, 0, 2);
    const char* labels[3] = {"Tab Text :", "Tab Width :", "ToolTip Text :"};
    for (int i = 0; i < 3; ++i) {
        m_txt[i] = new QLineEdit(this);
        m_txt[i]->setObjectName(QStringLiteral("txt%1").arg(i));
        grid->addWidget(new QLabel(QLatin1String(labels[i]), this), i + 1, 0);
        grid->addWidget(m_txt[i], i + 1, 1, 1, 2);
        // Every edit goes through markChanged, which ignores the changes fill makes itself.
        connect(m_txt[i], &QLineEdit::textChanged, this, [this] { markChanged(); });
    }
    m_chkTabEn = new QCheckBox(QStringLiteral("Enabled"), this);
    m_chkTabEn->setObjectName(QStringLiteral("chkTabEn"));
    m_chkAuto = new QCheckBox(QStringLiteral("AutoSize"), this);
    m_chkAuto->setObjectName(QStringLiteral("chkAuto"));
    connect(m_chkTabEn, &QCheckBox::toggled, this, [this] { markChanged(); });
    connect(m_chkAuto, &QCheckBox::toggled, this, [this] { markChanged(); });
    grid->addWidget(m_chkTabEn, 4, 1);
    grid->addWidget(m_chkAuto, 4, 2);

    auto* frame = new QGroupBox(QStringLiteral("Tab Picture"), this);
    auto* frameLayout = new QGridLayout(frame);
    m_picTab = new QLabel(frame);
    m_picTab->setObjectName(QStringLiteral("picTab"));
    m_picTab->setMinimumSize(48, 48);
    m_picTab->setFrameShape(QFrame::Box);
    m_cmdOpenDlg = new QPushButton(QStringLiteral("..."), frame);
    m_cmdOpenDlg->setObjectName(QStringLiteral("cmdOpenDlg"));
    m_cmdDel = new QPushButton(QStringLiteral("X"), frame);
    m_cmdDel->setObjectName(QStringLiteral("cmdDel"));
    frameLayout->addWidget(m_picTab, 0, 0, 2, 1);
    frameLayout->addWidget(m_cmdOpenDlg, 0, 1);
    frameLayout->addWidget(m_cmdDel, 1, 1);
    grid->addWidget(frame, 5, 0, 1, 3);

    m_cmdAddTab = new QPushButton(QStringLiteral("Add Tab"), this);
    m_cmdAddTab->setObjectName(QStringLiteral("cmdAddTab"));
    m_cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    m_cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    grid->addWidget(m_cmdAddTab, 6, 1);
    grid->addWidget(m_cmdDelete, 6, 2);

    // The page host's own buttons.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(m_hsb, &QScrollBar::valueChanged, this, [this](int v) { scrollChanged(v); });
    connect(m_cmdAddTab, &QPushButton::clicked, this, [this] { addTab(); });
    connect(m_cmdDelete, &QPushButton::clicked, this, [this] { deleteTab(); });
    connect(m_cmdOpenDlg, &QPushButton::clicked, this, [this] { loadPicture(); });
    connect(m_cmdDel, &QPushButton::clicked, this, [this] { clearPicture(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // OK closes only when the write succeeded. Apply writes without closing, and Cancel closes
        // without writing.
        if (ApplyChanges()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { ApplyChanges(); });
}

void TabsPage::SelectionChanged(qv::IDispatch* control) {
    m_control = qv::ComPtr<qv::IDispatch>(control);
    // With no control or no tabs the page keeps its earlier fields and range.
    if (!m_control) return;
    const int count = qv::DispGet(m_control.get(), dispid::NumberOfTabs).toLong();
    if (count <= 0) return;
    // Blocked so that setValue does not reach scrollChanged, which could write pending edits into
    // the newly selected control.
    const QSignalBlocker block(m_hsb);
    m_hsb->setMaximum(count);
    m_hsb->setValue(1);
    m_txtIndex->setText(QStringLiteral("1"));
    fill(1);
    // Edits still pending for the previous control are dropped, not written.
    m_changed = false;
}

void TabsPage::scrollChanged(int v) {
    m_txtIndex->setText(QString::number(v));
    // Pending edits belong to m_shown, the tab still on display, so they are written before the
    // new tab is read. Moving to the same index writes nothing.
    if (m_changed && v != m_shown && !ApplyChanges()) {
        // The pending width is no number: stay on the tab being edited.
        const QSignalBlocker block(m_hsb);
        m_hsb->setValue(m_shown);
        m_txtIndex->setText(QString::number(m_shown));
        return;
    }
    fill(v);
}

void TabsPage::fill(int v) {
    m_shown = v;
    if (!m_control) return;
    // Set while loading, so setText, setChecked and showPicture do not mark the page changed.
    m_filling = true;
    {
        qv::IDispatch* c = m_control.get();
        m_txt[0]->setText(qv::DispGet(c, dispid::TabCaption, {v}).toTextOrEmpty());
        m_txt[1]->setText(QString::number(qv::DispGet(c, dispid::TabWidth, {v}).toLong()));
        m_chkTabEn->setChecked(qv::DispGet(c, dispid::TabEnabled, {v}).toBool());
        m_chkAuto->setChecked(qv::DispGet(c, dispid::AutoSize, {v}).toBool());
        showPicture(PictureImage(qv::DispGet(c, dispid::TabPicture, {v})));
    }
    m_filling = false;
    m_cmdDelete->setEnabled(v != 0);
}

bool TabsPage::ApplyChanges() {
    if (!m_control) return true;
    // An empty width is taken as 60, the same width addTab passes for a new tab.
    if (m_txt[1]->text().isEmpty()) m_txt[1]->setText(QStringLiteral("60"));
    std::int32_t width = 0;
    try {
        // The variant conversion throws ValueError when the text is no number. Then nothing is
        // written and the field is selected so the user can correct it.
        width = qv::Variant(m_txt[1]->text()).toLong();
    } catch (const qv::ValueError&) {
        m_txt[1]->setFocus();
        m_txt[1]->selectAll();
        return false;
    }
    qv::IDispatch* c = m_control.get();
    const int t = m_shown;
    qv::DispPut(c, dispid::TabCaption, m_txt[0]->text(), {t});
    qv::DispPut(c, dispid::TabWidth, width, {t});
    qv::DispPut(c, dispid::TabEnabled, m_chkTabEn->isChecked(), {t});
    qv::DispPut(c, dispid::AutoSize, m_chkAuto->isChecked(), {t});
    // The picture is written on every apply, either as a new picture object or as an empty
    // reference.
    qv::DispPut(c, dispid::TabPicture, PictureVariant(m_picture), {t});
    m_changed = false;
    return true;
}

void TabsPage::addTab() {
    if (!m_control) return;
    // If writing the current tab fails, the add is cancelled, so that tab's edits are not lost.
    if (m_changed && !ApplyChanges()) return;
    qv::Args args{qv::Variant(std::int32_t(60)), qv::Variant(QString()), qv::Variant(true), qv::Variant(true),
                  qv::Variant(qv::ComPtr<qv::IUnknown>())};
    const int t = qv::DispCall(m_control.get(), dispid::AddTab, args).toLong();
    {
        const QSignalBlocker block(m_hsb);
        // The returned index is taken as the last tab, so it becomes the scroll maximum. Blocking
        // signals stops scrollChanged from applying the edits a second time.
        m_hsb->setMaximum(t);
        m_hsb->setValue(t);
    }
    m_txtIndex->setText(QString::number(t));
    // Show the new tab's own values rather than the previous tab's, so
    // confirming the page does not copy them onto the new tab.
    fill(t);
    // Marked changed, so OK or Apply write the new tab's shown values back onto it.
    m_changed = true;
}

void TabsPage::deleteTab() {
    if (!m_control) return;
    // No index is passed, so which tab is removed is up to the control.
    qv::DispCall(m_control.get(), dispid::DeleteTab);
    // Not signal-blocked: if the shown index is above the new count, the scroll bar clamps its
    // value and scrollChanged runs.
    m_hsb->setMaximum(qv::DispGet(m_control.get(), dispid::NumberOfTabs).toLong());
    m_changed = true;
}

void TabsPage::loadPicture() {
    m_fileName = m_showOpen(QStringLiteral("Load Picture"), QStringLiteral("All Picture Files|*.bmp;*.ico;*.gif"),
                            QStringLiteral("*.*"));
    if (m_fileName.isEmpty()) return;
    const QImage picture(m_fileName);
    if (picture.isNull()) return;   // not a picture: the page keeps the one it shows
    showPicture(picture);
    m_changed = true;
}

void TabsPage::clearPicture() {
    // The page then shows no picture; the control loses its picture only when the change is
    // applied.
    showPicture(QImage());
    m_changed = true;
}

void TabsPage::showPicture(const QImage& picture) {
    // m_picture, not the label's pixmap, is what ApplyChanges writes.
    m_picture = picture;
    m_picTab->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    markChanged();
}

} // namespace vkPages

// Exported under the name in kCreateTabsPageSymbol so a host can look it up at run time; the page
// is created with new and handed to the caller.
extern "C" __attribute__((visibility("default"))) QDialog* vkPagesCreateTabsPage(
    qv::IDispatch* tabStrip, QWidget* parent, const vkPages::mCommonDialog::ShowOpenFn* showOpen) {
    auto* page = new vkPages::TabsPage(parent, showOpen ? *showOpen : vkPages::mCommonDialog::ShowOpenFn());
    page->SelectionChanged(tabStrip);
    return page;
}
