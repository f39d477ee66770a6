// The label area: the rating label preview (beside the selection, 400 px wide) and, on the Label
// screen, also the scheme label with "Print Label" and "Save Label", or the captions "Scheme
// Label" and "Not available" for a band other than A, B or C.
#pragma once

#include <QWidget>

#include <optional>

#include "app/MainForm.h"
#include "output/SchemeLabel.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace daz::gui {

class PictureView;

class LabelPanel : public QWidget {
    Q_OBJECT
  public:
    explicit LabelPanel(QWidget* parent = nullptr);

    // Draws both labels again from the form.
    void Redraw(MainForm& form);
    // The Label screen shows the scheme label too.
    void ShowSchemeLabel(bool shown);

    // The current product's scheme label (drawn now if it was not since the product changed); a
    // null image when it has none (a band outside A to C, or no rating): the picture kept from
    // an earlier product is never printed or saved.
    QImage SchemeLabelImage();
    const PictureView& RatingLabel() const { return *rating_; }
    // The width of the rating label column beside the selection.
    int PreviewWidth() const;

  signals:
    void printSchemeLabel();
    void saveSchemeLabel();
    void printStationery();

  private:
    QWidget* BuildRatingColumn();
    void DrawSchemeLabelIfChanged();  // the picture of schemeWanted_, unless it shows it
    QWidget* BuildSchemePanel();

    QScrollArea* ratingScroll_;
    PictureView* rating_;
    QLabel* compliance_;  // the building-regulation verdict of the product
    QLabel* targets_;     // the band targets
    QWidget* schemePanel_;
    PictureView* scheme_;
    QScrollArea* schemeScroll_;
    QLabel* notAvailable_;
    QPushButton* print_;
    QPushButton* save_;
    QPushButton* stationery_;
    QImage schemeImage_;  // at the label's own size, for saving and printing
    // What the scheme label picture shows: it is drawn again only when that changes.
    struct SchemeShown {
        double rating = 0;
        int solarGain = 1;
        SchemeLabelTexts texts;
        int logoChanges = 0;  // the maker mark is the manufacturer's logo
        double pixelRatio = 1;
        bool operator==(const SchemeShown&) const = default;
    };
    std::optional<SchemeShown> schemeShown_;
    std::optional<SchemeShown> schemeWanted_;  // the current product's, drawn or not
    bool schemeAvailable_ = false;
};

}  // namespace daz::gui
