/*
 * Builds the product selection panel and keeps it in step with the form. The constructor builds
 * four widget groups: the type and system lists with the legacy box, kept apart in listsColumn_;
 * the specification group with four section combos, option boxes and U value method buttons; the
 * glass group with supplier, spacer, glass text, door infill, diagram, result and two grids; and
 * three hint frames. Each user choice leaves only as a signal. Sync brings the form's state back
 * in, per changed part, through SyncLists and SyncResults, blocking signals while it sets widgets
 * so no choice is echoed back. The product diagram is drawn off screen, cropped to its ink, and
 * redrawn only when what it reads changes.
 */
#include "gui/selection/ProductPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AccessKeys.h"
#include "app/PictureTexts.h"
#include "app/ProductCompliance.h"
#include "app/ProductOutputs.h"
#include "app/SectionTips.h"
#include "calc/ProductType.h"
#include "calc/UValue.h"
#include "core/Fields.h"
#include "core/FormatFloat.h"
#include "gui/glass/GlassGridModel.h"
#include "gui/glass/GlassPanel.h"
#include "gui/glass/PanelGrid.h"
#include "gui/main/WindowColours.h"
#include "gui/screens/PictureView.h"
#include "gui/selection/ItemViewAccessible.h"
#include "gui/selection/ListDelegates.h"
#include "gui/selection/SelectionFollower.h"
#include "output/Diagrams.h"
#include "qt/QtCanvas.h"

namespace daz::gui {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The side of the square canvas the diagram routines draw on, and the most either side of the
// shown diagram may be.
constexpr int kDiagramCanvas = 600;
constexpr int kDiagramSize = 160;

// The smallest rectangle of the pixels that differ from the background.
QRect InkBounds(const QImage& image, QRgb background) {
    const int width = image.width();
    const int height = image.height();
    // The bounds start inverted (left at width, right at -1), so the first row with ink sets them
    // all; right stays -1 when nothing differs.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < width && line[first] == background)
            ++first;
        // An all-background row is skipped and moves neither top nor bottom.
        if (first == width)
            continue;
        int last = width - 1;
        // Stops by `first` at the latest, as that pixel is known to differ, so last never drops
        // below 0.
        while (line[last] == background)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        // Rows go downwards, so the last row with ink is the bottom.
        bottom = y;
    }
    // Example: ink from (10, 20) to (50, 80) gives a rect 41 by 61 at (10, 20); no ink gives an
    // empty rect.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Refills a combo box without telling anyone.
void Refill(QComboBox* combo, const ListChoice& list,
            const std::function<void(QComboBox*, const std::string&)>& add) {
    // Without the blocker, clear and setCurrentIndex would emit currentIndexChanged, and the panel
    // would report a choice the user never made.
    const QSignalBlocker block(combo);
    combo->clear();
    for (const auto& item : list.items)
        add(combo, item);
    // An index of -1 leaves the combo with nothing chosen.
    combo->setCurrentIndex(list.index);
}

}  // namespace

ProductPanel::ProductPanel(const MainForm& form, QWidget* parent) : QWidget(parent) {
    // Installed before the lists exist, so that Qt's queries for them go through the factory.
    InstallItemViewAccessible();
    // The lists column is kept in listsColumn_ and is not added to this panel's layout.
    listsColumn_ = BuildLists();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(BuildSections());
    glassBox_ = BuildGlass(form);
    layout->addWidget(glassBox_, 1);
    // The numbers 44, 45 and 61 are the panel numbers that hintConfirmed and hintRequested carry;
    // Sync shows each frame as the form's hints say.
    hint45_ = BuildHint(45, tr("Spacer bar"),
                        tr("Psi Value includes improved Psi Value for triple glaze units.\n"
                           "Check user glass is correctly configured"));
    hint44_ = BuildHint(44, tr("U Value"),
                        tr("After 15/06/2022 use BR443/GGF or Doc L for U Value calculation"));
    hint61_ = BuildHint(61, tr("Door panels"),
                        tr("Door panels have been added: choose Glazed, Half Glazed or Full Panel "
                           "for a single door."));
    layout->addWidget(hint45_);
    layout->addWidget(hint44_);
    layout->addWidget(hint61_);
}

void ProductPanel::ShowGlass(bool shown) {
    glassBox_->setVisible(shown);
}

QWidget* ProductPanel::BuildLists() {
    auto* column = new QWidget(this);
    column->setFixedWidth(190);
    column->setStyleSheet(QString::fromStdString("background: " + Css(kWindowBlue) + ";"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    types_ = new FocusAwareList(column);
    types_->setItemDelegate(new TypeListDelegate(types_));
    types_->setFrameShape(QFrame::NoFrame);
    types_->setAccessibleName(tr("Product type"));
    types_->setObjectName("typeList");
    systems_ = new FocusAwareList(column);
    systems_->setItemDelegate(new SystemListDelegate(systems_));
    systems_->setFrameShape(QFrame::NoFrame);
    systems_->setStyleSheet("background: white;");
    systems_->setAccessibleName(tr("System"));
    systems_->setObjectName("systemList");
    legacy_ = new QCheckBox(tr("Legacy S&ystems"), column);
    legacy_->setObjectName("legacySystems");
    // On the dark blue: a white box outline (about 10:1) and a white focus frame, where the
    // style's own grey ones were all but invisible.
    legacy_->setStyleSheet(QString::fromStdString(
        "QCheckBox { color: white; padding: 4px; border: 2px solid transparent; }"
        "QCheckBox:focus { border: 2px solid white; }"
        "QCheckBox::indicator { width: 12px; height: 12px; border: 2px solid white; "
        "background: " +
        Css(kWindowBlue) +
        "; }"
        "QCheckBox::indicator:checked { background: white; }"));
    legacy_->setToolTip(tr("Also list the systems no longer made (in red)"));
    // Every type shows (the list is as high as its rows); the systems take the rest and scroll.
    layout->addWidget(types_);
    layout->addWidget(systems_, 1);
    layout->addWidget(legacy_);
    // A cleared list reports row -1, which is not passed on as a choice.
    connect(types_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit typeChosen(row);
    });
    connect(systems_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit systemChosen(row);
    });
    connect(legacy_, &QCheckBox::toggled, this, &ProductPanel::legacyChosen);
    MakeSelectionCurrent(types_);
    MakeSelectionCurrent(systems_);
    return column;
}

QWidget* ProductPanel::BuildSections() {
    auto* box = new QGroupBox(tr("Specification"), this);
    auto* grid = new QGridLayout(box);
    // Four section columns: caption in row 0, combo in row 1; the buddy lets a caption's & key
    // focus its combo.
    for (int k = 0; k < 4; ++k) {
        sectionCaptions_[static_cast<size_t>(k)] = new QLabel(box);
        auto* combo = new QComboBox(box);
        combo->setIconSize(QSize(24, 24));
        combo->setMinimumWidth(150);
        combo->setObjectName(QString("sectionList%1").arg(k));
        sections_[static_cast<size_t>(k)] = combo;
        sectionCaptions_[static_cast<size_t>(k)]->setBuddy(combo);
        grid->addWidget(sectionCaptions_[static_cast<size_t>(k)], 0, k);
        grid->addWidget(combo, 1, k);
        // k is captured by value, so each combo reports its own column.
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, k](int index) { emit sectionChosen(k, index); });
    }
    lowProfile_ = new QCheckBox(tr("Low Profile &Gaskets"), box);
    foam_ = new QCheckBox(tr("With Foa&m"), box);
    lowProfile_->setObjectName("lowProfileGaskets");
    foam_->setObjectName("withFoam");
    grid->addWidget(lowProfile_, 2, 0);
    grid->addWidget(foam_, 2, 1);
    const auto options = [this] {
        emit optionsChosen(lowProfile_->isChecked(), foam_->isChecked());
    };
    // Toggled, not clicked: a key, a click and a screen reader's "toggle" all recalculate.
    connect(lowProfile_, &QCheckBox::toggled, this, options);
    connect(foam_, &QCheckBox::toggled, this, options);

    auto* methodRow = new QHBoxLayout();
    methodRow->addWidget(new QLabel(tr("U Value method:"), box));
    method_ = new QButtonGroup(box);
    en14351_ = new QRadioButton(tr("&EN 14351-1"), box);
    auto* br443 = new QRadioButton(tr("&BR443/GGF"), box);
    auto* docL = new QRadioButton(tr("Doc &L"), box);
    en14351_->setObjectName("methodEN14351");
    docL->setObjectName("methodDocL");
    br443->setObjectName("methodBR443");
    // The button ids are the UMethod values: idToggled turns an id back into a method, and
    // SyncResults finds the button by s.method.
    method_->addButton(en14351_, static_cast<int>(UMethod::EN14351));
    method_->addButton(br443, static_cast<int>(UMethod::BR443));
    method_->addButton(docL, static_cast<int>(UMethod::DocL));
    en14351_->setToolTip(tr("U value by EN 14351-1 (the casement family only)"));
    br443->setToolTip(tr("U value by BR443 with the GGF conventions"));
    docL->setToolTip(tr("U value by Approved Document L"));
    for (auto* b : {en14351_, br443, docL})
        methodRow->addWidget(b);
    auto* methodInfo = new QPushButton("i", box);
    methodInfo->setFixedWidth(24);
    methodInfo->setToolTip(tr("About the U value methods"));
    methodInfo->setAccessibleName(methodInfo->toolTip());
    methodRow->addWidget(methodInfo);
    connect(methodInfo, &QPushButton::clicked, this, [this] { emit hintRequested(44); });
    methodRow->addStretch();
    grid->addLayout(methodRow, 3, 0, 1, 4);
    // idToggled fires for the button losing its check as well; only the checked one is reported,
    // so one change emits once.
    connect(method_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit methodChosen(static_cast<UMethod>(id));
    });
    return box;
}

QWidget* ProductPanel::BuildGlass(const MainForm& form) {
    auto* box = new QGroupBox(tr("Glass and spacer bar"), this);
    auto* grid = new QGridLayout(box);
    auto* supplierLabel = new QLabel(tr("S&upplier:"), box);
    suppliers_ = new QComboBox(box);
    suppliers_->setMinimumWidth(200);
    supplierLabel->setBuddy(suppliers_);
    auto* spacerLabel = new QLabel(tr("S&pacer bar:"), box);
    spacers_ = new QComboBox(box);
    suppliers_->setObjectName("supplierList");
    spacers_->setObjectName("spacerList");
    spacers_->setItemDelegate(new SpacerDelegate(spacers_));
    spacers_->setMinimumWidth(260);
    spacerLabel->setBuddy(spacers_);
    spacerBox_ = new QLabel(box);
    spacerBox_->setFrameShape(QFrame::StyledPanel);
    spacerBox_->setObjectName("spacerPsi");
    spacerBox_->setAccessibleName(tr("Spacer bar psi values"));
    grid->addWidget(supplierLabel, 0, 0);
    grid->addWidget(suppliers_, 0, 1);
    grid->addWidget(spacerLabel, 1, 0);
    grid->addWidget(spacers_, 1, 1);
    grid->addWidget(spacerBox_, 1, 2);
    auto* spacerInfo = new QPushButton("i", box);
    spacerInfo->setFixedWidth(24);
    spacerInfo->setToolTip(tr("About the spacer bar psi values"));
    spacerInfo->setAccessibleName(spacerInfo->toolTip());
    grid->addWidget(spacerInfo, 1, 3);
    connect(spacerInfo, &QPushButton::clicked, this, [this] { emit hintRequested(45); });
    connect(suppliers_, &QComboBox::currentIndexChanged, this, &ProductPanel::supplierChosen);
    connect(spacers_, &QComboBox::currentIndexChanged, this, &ProductPanel::spacerChosen);

    glass_ = new QLabel(box);
    glass_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(glass_, 2, 0, 1, 3);

    infillPanel_ = new QWidget(box);
    auto* infillRow = new QHBoxLayout(infillPanel_);
    infillRow->setContentsMargins(0, 0, 0, 0);
    infill_ = new QButtonGroup(infillPanel_);
    // QT_TR_NOOP marks the captions for translation; tr(caption) in the loop translates them when
    // the buttons are made.
    const std::pair<const char*, Infill> infills[] = {
        {QT_TR_NOOP("Glazed"), Infill::Glazed},
        {QT_TR_NOOP("Half Glazed"), Infill::HalfGlazed},
        {QT_TR_NOOP("Full Panel"), Infill::FullPanel}};
    for (const auto& [caption, value] : infills) {
        auto* button = new QRadioButton(tr(caption), infillPanel_);
        // Ids are the Infill values, read back the same way as the method buttons.
        infill_->addButton(button, static_cast<int>(value));
        infillRow->addWidget(button);
    }
    infillRow->addStretch();
    grid->addWidget(infillPanel_, 3, 0, 1, 3);
    connect(infill_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit infillChosen(static_cast<Infill>(id));
    });

    diagram_ = new PictureView(4, box);
    result_ = new QLabel(box);
    result_->setObjectName("result");
    // A product without a rating says why on a second line, which wraps rather than widening
    // the panel past the window.
    result_->setWordWrap(true);
    result_->setStyleSheet(QString::fromStdString(
        "font-size: 12pt; font-weight: bold; color: " + Css(kWindowBlue) + ";"));
    grid->addWidget(diagram_, 4, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(result_, 4, 2, Qt::AlignLeft | Qt::AlignTop);
    glassPanel_ = new GlassPanel(form, box);
    grid->addWidget(glassPanel_, 5, 0, 1, 4);
    panelGrid_ = new PanelGrid(form, box);
    grid->addWidget(panelGrid_, 6, 0, 1, 4);
    // Starting stretch only; Sync sets rows 5 and 6 again for whichever grids show, through
    // glassLayout_.
    grid->setRowStretch(5, 1);
    glassLayout_ = grid;
    grid->setColumnStretch(2, 1);
    return box;
}

QFrame* ProductPanel::BuildHint(int panel, const QString& title, const QString& text) {
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setAccessibleName(title);
    // The description reads as one line, while the label turns each line break into <br>.
    frame->setAccessibleDescription(QString(text).replace("\n", " "));
    frame->setStyleSheet(
        QString::fromStdString("QFrame { background: " + Css(kHintYellow) + "; }"));
    auto* row = new QHBoxLayout(frame);
    auto* label =
        new QLabel("<b>" + title + "</b><br>" + QString(text).replace("\n", "<br>"), frame);
    auto* ok = new QPushButton(tr("OK"), frame);
    ok->setAccessibleDescription(tr("Hide the hint: ") + title);
    row->addWidget(label, 1);
    row->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this, panel] { emit hintConfirmed(panel); });
    // Hidden until Sync, with hints changed, shows the ones the form wants.
    frame->hide();
    return frame;
}

void ProductPanel::Sync(MainForm& form, const FormChanges& changes) {
    if (changes.lists)
        SyncLists(form);
    if (changes.results)
        SyncResults(form);
    // Single door: Glazed shows the glass only, Full Panel the panels only, Half Glazed both; any
    // other type shows the glass only.
    if (changes.lists || changes.results) {
        // A single door shows the glass unless it is all panel, and the panels unless it is
        // all glass.
        const CalcState& s = form.calc().State();
        const bool singleDoor = s.type == ProductType::HingeDoorSingle;
        glassPanel_->setVisible(!singleDoor || s.infill != Infill::FullPanel);
        panelGrid_->setVisible(singleDoor && s.infill != Infill::Glazed);
        // The free height goes to whichever grids show.
        glassLayout_->setRowStretch(5, glassPanel_->isVisibleTo(this) ? 1 : 0);
        glassLayout_->setRowStretch(6, panelGrid_->isVisibleTo(this) ? 1 : 0);
        glassPanel_->Model()->SetVerdicts(
            GlassVerdicts(form.glass().grid(), ComplianceInputsOf(form)));
        glassPanel_->Sync();
        panelGrid_->Sync();
    } else if (changes.grid) {
        glassPanel_->Model()->SetVerdicts(
            GlassVerdicts(form.glass().grid(), ComplianceInputsOf(form)));
        glassPanel_->Sync();
    }
    if (changes.hints) {
        hint45_->setVisible(form.hints().Visible(HintPanels::SpacerBar));
        hint44_->setVisible(form.hints().Visible(HintPanels::UValue));
        hint61_->setVisible(form.hints().Visible(HintPanels::DoorPanels));
    }
}

void ProductPanel::SyncLists(MainForm& form) {
    const ProductModel& m = form.product();
    {
        const QSignalBlocker block(types_);
        // Refilled only when the items change: a refill lays the whole list out again.
        if (shownTypes_ != m.types.items) {
            types_->clear();
            for (const auto& type : m.types.items)
                types_->addItem(Q(type));
            shownTypes_ = m.types.items;
        }
        if (types_->currentRow() != m.types.index)
            types_->setCurrentRow(m.types.index);
        // Every type shows without scrolling: for example 8 rows of 36 px with no frame give 288
        // px; max(1, ...) keeps the height from going negative on a -1 hint.
        types_->setFixedHeight(types_->count() * std::max(1, types_->sizeHintForRow(0)) +
                               2 * types_->frameWidth());
    }
    {
        const QSignalBlocker block(systems_);
        if (shownSystems_ != m.systems.items) {
            systems_->clear();
            for (const auto& line : m.systems.items) {
                // The first field is the name as listed; the row shows it stripped, and the user
                // role keeps the marker, which SystemListDelegate tests for '~'.
                const std::string name = FieldAt(line, 0);
                auto* item = new QListWidgetItem(Q(StripMarker(name)), systems_);
                item->setData(Qt::UserRole, Q(name));
            }
            shownSystems_ = m.systems.items;
        }
        if (systems_->currentRow() != m.systems.index)
            systems_->setCurrentRow(m.systems.index);
    }
    {
        const QSignalBlocker block(legacy_);
        legacy_->setChecked(m.visibility.showLegacy);
    }
    // Each caption's key is one no other control of the screen uses, whatever the type.
    const SectionCaptionKeys captions = SectionCaptionsWithKeys(form.calc().State().type);
    for (size_t k = 0; k < 4; ++k) {
        sectionCaptions_[k]->setText(Q(captions.captions[k]));
        // The spoken name drops the & and the last character: a caption such as "Fra&me:" gives
        // "Frame".
        QString name = Q(captions.captions[k]).remove('&');
        name.chop(1);  // the colon
        sections_[k]->setAccessibleName(name);
        Refill(sections_[k], m.sections[k], [&form](QComboBox* combo, const std::string& item) {
            const std::string& picture = form.thumbnails().Known(item);
            // A section with no known thumbnail gets an empty icon.
            combo->addItem(picture.empty() ? QIcon() : QIcon(Q(picture)), Q(StripMarker(item)));
        });
    }
    {
        const QSignalBlocker a(lowProfile_);
        const QSignalBlocker b(foam_);
        lowProfile_->setChecked(m.lowProfileGaskets);
        foam_->setChecked(m.withFoam);
    }
    Refill(spacers_, m.spacers, [](QComboBox* combo, const std::string& line) {
        // Field 2 is the double-glazing psi, field 3 the triple; an empty triple takes the
        // double's value, and 0.11 is what ReadNumber is given as its default.
        const double doublePsi = ReadNumber(FieldAt(line, 2), 0.11);
        const std::string triple = FieldAt(line, 3);
        const double triplePsi = triple.empty() ? doublePsi : ReadNumber(triple, 0.11);
        // The "0.000/0.000" text goes in the item's user data, which SpacerDelegate draws at the
        // right.
        combo->addItem(Q(FieldAt(line, 0)),
                       Q(FormatFloat(doublePsi, "0.000") + "/" + FormatFloat(triplePsi, "0.000")));
    });
    Refill(suppliers_, form.glass().grid().supplierChoice,
           [](QComboBox* combo, const std::string& item) { combo->addItem(Q(item)); });
    // The spacer combo and the fixed psi box show by turns, never both.
    spacers_->setVisible(!form.glass().spacerBoxShown());
    spacerBox_->setVisible(form.glass().spacerBoxShown());
    spacerBox_->setText(Q(form.glass().spacerPsiText()));
    // EN 14351-1 applies only to the casement family, so the button is disabled for other types.
    en14351_->setEnabled(IsCasementFamily(form.calc().State().type));
    infillPanel_->setVisible(form.calc().State().panelChoiceShown);
}

void ProductPanel::SyncResults(MainForm& form) {
    const CalcState& s = form.calc().State();
    for (size_t k = 0; k < sections_.size(); ++k)
        sections_[k]->setToolTip(Q(SectionListTip(s, static_cast<int>(k))));
    {
        const QSignalBlocker block(method_);
        // Blocked, so setting the form's method does not come back as methodChosen; the same holds
        // for the infill below.
        method_->button(static_cast<int>(s.method))->setChecked(true);
    }
    {
        const QSignalBlocker block(infill_);
        infill_->button(static_cast<int>(s.infill))->setChecked(true);
    }
    glass_->setText(
        Q("Glass: " +
          (form.glass().specText().empty() ? std::string("(none)") : form.glass().specText()) +
          "   " + form.glass().supplierText() + "   Ug " + s.glassUgText + " W/m²K   g " +
          s.glassGText));

    // Drawn at the routines' own scale, then cut to what was drawn and fitted into the panel. On
    // a scaled screen it is drawn again through the fitting scale at the screen's pixel ratio, so
    // its lines stay sharp.
    const auto draw = [&](Canvas& canvas) {
        if (s.doorStyleCalc)
            DrawDoorDiagram(canvas, s.infill, s.method == UMethod::DocL);
        else
            DrawPaneDiagram(canvas, form.calc().PaneQuads());
    };
    // At least 1, so a screen reporting less is drawn as an unscaled one.
    const qreal ratio = std::max<qreal>(1, diagram_->devicePixelRatioF());
    // What the drawing reads: drawn again only when it changes (most events leave it).
    std::vector<double> drawnFrom{s.doorStyleCalc ? 1.0 : 0.0, static_cast<double>(s.infill),
                                  s.method == UMethod::DocL ? 1.0 : 0.0, ratio};
    if (!s.doorStyleCalc) {
        for (const MemberQuad& quad : form.calc().PaneQuads()) {
            for (const PointMm& corner : quad.corners)
                drawnFrom.insert(drawnFrom.end(), {corner.x, corner.y});
            drawnFrom.insert(drawnFrom.end(),
                             {static_cast<double>(quad.colour), static_cast<double>(quad.record)});
        }
    }
    // A new drawing happens only when any of these differ from the last one drawn.
    if (drawnFrom != diagramDrawnFrom_ || diagramDrawnFrom_.empty()) {
        diagramDrawnFrom_ = std::move(drawnFrom);
        DrawDiagram(draw, ratio);
    }

    const PictureText diagramText = ProductDiagramText(form);
    diagram_->SetText(diagramText.name, diagramText.description);
    result_->setText(Q(ProductResultText(form)));
}

template <typename Draw>
void ProductPanel::DrawDiagram(const Draw& draw, qreal ratio) {
    ImageCanvas canvas(kDiagramCanvas, kDiagramCanvas);
    draw(canvas);
    const QImage drawn = canvas.TakeImage();
    // The bottom-right corner of the canvas is taken as the background colour.
    const QRgb background = drawn.pixel(kDiagramCanvas - 1, kDiagramCanvas - 1);
    const QRect ink = InkBounds(drawn, background);
    // Nothing drawn gives an empty image rather than a scaled empty rect.
    if (ink.isEmpty()) {
        diagram_->SetImage(QImage());
    } else if (ratio <= 1) {
        // Example: ink 300 by 150 is cut out and scaled to 160 by 80, keeping its aspect.
        diagram_->SetImage(drawn.copy(ink).scaled(kDiagramSize, kDiagramSize, Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation));
    } else {
        // The logical size the diagram will have, found as in the unscaled case.
        const QSize shown = ink.size().scaled(kDiagramSize, kDiagramSize, Qt::KeepAspectRatio);
        QImage sharp(shown * ratio, QImage::Format_RGB32);
        sharp.fill(background);
        {
            QPainter painter(&sharp);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // Maps the ink onto the device pixels: with ratio 2, ink 300 wide and shown 160, x is
            // scaled by 2 × 160 / 300, about 1.07.
            painter.scale(ratio * shown.width() / ink.width(),
                          ratio * shown.height() / ink.height());
            // Applied in the scaled coordinates, so the ink's top left corner lands on the image's
            // origin.
            painter.translate(-ink.topLeft());
            QtCanvas scaled(painter, kDiagramCanvas, kDiagramCanvas);
            draw(scaled);
        }
        // With the ratio set, the image is laid out at its logical size while keeping the sharper
        // pixels.
        sharp.setDevicePixelRatio(ratio);
        diagram_->SetImage(std::move(sharp));
    }
}

}  // namespace daz::gui
