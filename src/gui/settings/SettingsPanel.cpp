#include "gui/settings/SettingsPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Lines.h"
#include "gui/settings/CalcGridTab.h"
#include "gui/settings/DoorsTab.h"
#include "gui/settings/FrameDataTab.h"

namespace daz::gui {

namespace {

// Typing pauses this long before the text is applied: every application re-reads the section.
constexpr int kApplyDelayMs = 600;

// The lines of a section (a LineStore) or of a list, one per text line.
template <typename Lines>
QString TextOf(const Lines& lines) {
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        const std::string_view line = lines[i];
        text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
    return text;
}

}  // namespace

SettingsPanel::SettingsPanel(MainForm& form, std::function<void(const FormChanges&)> apply,
                             QWidget* parent)
    : QWidget(parent), form_(form), apply_(std::move(apply)) {
    setObjectName("PanelSettings");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);

    column->addLayout(BuildHeader());
    BuildTabs();
    BuildCustomAndMissingTabs();
    column->addWidget(tabs_, 1);

    applyTimer_.setSingleShot(true);
    applyTimer_.setInterval(kApplyDelayMs);
    connect(&applyTimer_, &QTimer::timeout, this, &SettingsPanel::FlushEdits);
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        FlushEdits();
        SyncSections();
    });
}

// The title with "Save", "Close" and "X".
QHBoxLayout* SettingsPanel::BuildHeader() {
    auto* header = new QHBoxLayout();
    auto* title = new QLabel("Settings", this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title);
    header->addStretch();
    auto* save = new QPushButton("Save", this);
    save->setObjectName("SaveButton");
    auto* close = new QPushButton("Close", this);
    close->setObjectName("CloseSettings");
    auto* cross = new QPushButton("X", this);
    cross->setObjectName("CloseSettingsX");
    cross->setFixedWidth(28);
    header->addWidget(save);
    header->addWidget(close);
    header->addWidget(cross);
    connect(save, &QPushButton::clicked, this, [this] {
        FlushEdits();
        apply_(form_.SaveClick());
    });
    for (QPushButton* button : {close, cross}) {
        connect(button, &QPushButton::clicked, this, [this] {
            FlushEdits();
            apply_(form_.CloseDeveloperSettings());
        });
    }

    return header;
}

// The frame data, doors and calculation tabs, and a text tab per dataset section.
void SettingsPanel::BuildTabs() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("PageControlSettings");
    windows_ = new FrameDataTab(form_, apply_, tabs_);
    doors_ = new DoorsTab(form_, apply_, tabs_);
    calculation_ = new CalcGridTab(form_, apply_, tabs_);
    tabs_->addTab(windows_, "Windows");
    tabs_->addTab(doors_, "Doors");
    tabs_->addTab(calculation_, "Calculation");
    for (const Section s : kAllSections) {
        QPlainTextEdit* editor = AddTextTab(
            QString::fromUtf8(SectionTitle(s).data(), static_cast<int>(SectionTitle(s).size())),
            QString::fromUtf8(SectionTag(s).data(), static_cast<int>(SectionTag(s).size())));
        const size_t k = static_cast<size_t>(Index(s));
        sections_[k] = editor;
        connect(editor, &QPlainTextEdit::textChanged, this, [this, k] {
            typed_[k] = true;
            applyTimer_.start();
        });
    }
}

// "Custom" (the user sections) and "Missing BMP" with the box that copies the thumbnails.
void SettingsPanel::BuildCustomAndMissingTabs() {
    custom_ = AddTextTab("Custom", "Memo3");
    connect(custom_, &QPlainTextEdit::textChanged, this, [this] {
        customTyped_ = true;
        applyTimer_.start();
    });
    missing_ = AddTextTab("Missing BMP", "MemoBMPMissing");
    missing_->setReadOnly(true);
    {
        // The tab holds the list and, above it, the box that copies the pictures shown.
        const int at = tabs_->indexOf(missing_);
        auto* page = new QWidget(tabs_);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        auto* copy = new QCheckBox(
            "Save to " + QString::fromStdU16String(ThumbnailCopyFolder().u16string()), page);
        copy->setObjectName("CheckBox3");
        layout->addWidget(copy);
        tabs_->removeTab(at);
        missing_->setParent(page);
        layout->addWidget(missing_, 1);
        tabs_->insertTab(at, page, "Missing BMP");
        connect(copy, &QCheckBox::toggled, this, [this](bool on) {
            form_.thumbnails().SetCopyFolder(on ? ThumbnailCopyFolder() : std::filesystem::path());
        });
    }
}

QPlainTextEdit* SettingsPanel::AddTextTab(const QString& caption, const QString& name) {
    auto* editor = new QPlainTextEdit(tabs_);
    editor->setObjectName(name);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    editor->setFont(mono);
    tabs_->addTab(editor, caption);
    return editor;
}

void SettingsPanel::FlushEdits() {
    applyTimer_.stop();
    for (const Section s : kAllSections) {
        const size_t k = static_cast<size_t>(Index(s));
        if (!typed_[k])
            continue;
        typed_[k] = false;
        // Applying changes the section's revision, though its editor shows it already.
        const FormChanges changes =
            form_.SectionTextChange(s, sections_[k]->toPlainText().toStdString());
        shownRevision_[k] = form_.dataset().Revision(s);
        apply_(changes);
    }
    if (customTyped_) {
        customTyped_ = false;
        apply_(form_.UserSectionsChange(custom_->toPlainText().toStdString()));
    }
}

void SettingsPanel::SyncSections() {
    for (const Section s : kAllSections) {
        const size_t k = static_cast<size_t>(Index(s));
        const uint64_t revision = form_.dataset().Revision(s);
        // Only the editor in view is refilled: the window data run to megabytes, and a write-back
        // changes them every time. The others catch up when their tab is chosen.
        if (revision == shownRevision_[k] || typed_[k] || tabs_->currentWidget() != sections_[k])
            continue;
        const QSignalBlocker block(sections_[k]);
        sections_[k]->setPlainText(TextOf(form_.dataset().Lines(s)));
        shownRevision_[k] = revision;
    }
    const QString custom = QString::fromStdString(form_.product().visibility.userSections);
    if (!customTyped_ && custom_->toPlainText() != custom) {
        const QSignalBlocker block(custom_);
        custom_->setPlainText(custom);
    }
    const QString missing = TextOf(form_.thumbnails().Missing());
    if (missing_->toPlainText() != missing)
        missing_->setPlainText(missing);
}

void SettingsPanel::Sync(const FormChanges& changes) {
    if (!form_.screens().settingsOpen)
        return;  // synced in full when it opens
    const bool windows = form_.WindowsTabShown();
    tabs_->setTabVisible(tabs_->indexOf(windows_), windows);
    tabs_->setTabVisible(tabs_->indexOf(doors_), !windows);
    if (changes.sections || changes.screen || changes.settings || changes.lists)
        SyncSections();
    windows_->Sync();
    doors_->Sync();
    calculation_->Sync();
}

}  // namespace daz::gui
