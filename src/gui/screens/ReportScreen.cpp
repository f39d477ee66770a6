#include "gui/screens/ReportScreen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/AccessKeys.h"
#include "app/PictureTexts.h"
#include "app/ProductCompliance.h"
#include "app/ProductOutputs.h"
#include "gui/screens/PictureView.h"
#include "output/Report.h"
#include "qt/QtCanvas.h"

namespace daz::gui {

ReportScreen::ReportScreen(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    auto* side = new QWidget(this);
    side->setFixedWidth(260);
    auto* panel = new QVBoxLayout(side);
    // The two reports are the tabs of one bar: a screen reader names them as pages to choose.
    reports_ = new QTabBar(side);
    reports_->setObjectName("reportTabs");
    reports_->setAccessibleName(tr("Report"));
    reports_->setExpanding(true);
    reports_->addTab(tr("DAZ Report"));
    reports_->addTab(tr("U Value Report"));
    panel->addWidget(reports_);
    connect(reports_, &QTabBar::currentChanged, this,
            [this](int index) { emit reportChosen(index == 1); });

    const char* groups[] = {"company", "project", "date"};
    for (int g = 0; g < 3; ++g) {
        const QString group = groups[g];
        auto* heading = new QLineEdit(side);
        heading->setAccessibleName(tr("Heading of the %1 notes").arg(group));
        auto* text = new QPlainTextEdit(side);
        text->setAccessibleName(tr("Text of the %1 notes").arg(group));
        text->setTabChangesFocus(true);
        text->setMaximumHeight(90);
        auto* ticked = new QCheckBox(tr("Show on the report"), side);
        ticked->setAccessibleName(tr("Show the %1 notes on the report").arg(group));
        headings_[static_cast<size_t>(g)] = heading;
        texts_[static_cast<size_t>(g)] = text;
        ticked_[static_cast<size_t>(g)] = ticked;
        panel->addWidget(heading);
        panel->addWidget(text);
        panel->addWidget(ticked);
        connect(heading, &QLineEdit::textEdited, this, [this, g] { EmitNotes(g); });
        connect(text, &QPlainTextEdit::textChanged, this, [this, g] { EmitNotes(g); });
        connect(ticked, &QCheckBox::toggled, this, [this, g] { EmitNotes(g); });
    }
    colour_ = new QCheckBox(tr("Print in &colour"), side);
    panel->addWidget(colour_);
    auto* print = new QPushButton(tr("PRINT"), side);
    print->setObjectName("printReport");
    print->setToolTip(tr("Print the report shown"));
    print->setStyleSheet("QPushButton { font-size: 12pt; font-weight: bold; padding: 8px; }");
    panel->addWidget(print);
    connect(print, &QPushButton::clicked, this, &ReportScreen::printReport);
    panel->addStretch();
    connect(colour_, &QCheckBox::toggled, this, &ReportScreen::colourChanged);
    // The side panel scrolls on a low screen (960 x 540 at 200 %) rather than make the window
    // taller than the screen.
    auto* sideScroll = new QScrollArea(this);
    sideScroll->setWidget(side);
    sideScroll->setWidgetResizable(true);
    sideScroll->setFrameShape(QFrame::NoFrame);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideScroll->setFixedWidth(side->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    row->addWidget(sideScroll);

    picture_ = new PictureView(0, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(picture_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    row->addWidget(scroll, 1);
}

void ReportScreen::EmitNotes(int group) {
    const auto g = static_cast<size_t>(group);
    emit notesChanged(group, headings_[g]->text().toStdString(),
                      texts_[g]->toPlainText().toStdString(), ticked_[g]->isChecked());
}

void ReportScreen::Sync(MainForm& form) {
    for (const auto group : {ReportNotes::Company, ReportNotes::Project, ReportNotes::Date}) {
        const ReportNotes::Note& note = form.reportNotes().note(group);
        const size_t g = group;
        const QSignalBlocker a(headings_[g]);
        const QSignalBlocker b(texts_[g]);
        const QSignalBlocker c(ticked_[g]);
        if (headings_[g]->text().toStdString() != note.heading)
            headings_[g]->setText(QString::fromStdString(note.heading));
        if (texts_[g]->toPlainText().toStdString() != note.text)
            texts_[g]->setPlainText(QString::fromStdString(note.text));
        ticked_[g]->setChecked(note.printed);
    }
    {
        const QSignalBlocker block(colour_);
        colour_->setChecked(form.reportNotes().printInColour());
    }
    {
        const QSignalBlocker block(reports_);
        reports_->setTabText(0, QString::fromStdString(EscapeAccessKeys(form.screens().menu[1])));
        reports_->setCurrentIndex(form.screens().uValueReport ? 1 : 0);
    }
    Redraw(form);
}

void ReportScreen::Redraw(MainForm& form) {
    const ReportRequest request =
        ReportRequestOf(form, form.settings(), form.reportNotes(),
                        ProductCompliance(ComplianceInputsOf(form)), form.screens().uValueReport);
    picture_->SetImage(
        picture_->Drawn(kReportScreenWidth, kReportScreenHeight, [&](QtCanvas& canvas) {
            DrawReportPage(canvas, request, kReportScreenWidth, kReportScreenHeight);
        }));
    const PictureText text = ReportPageText(form, form.screens(), form.screens().uValueReport);
    picture_->SetText(text.name, text.description);
}

}  // namespace daz::gui
