// Drawing the rating label and the report page on a picture, each beside filling the same
// picture once.
#include <QImage>
#include <QPainter>

#include "BenchSupport.h"
#include "calc/Calculation.h"
#include "dataset/DatasetFile.h"
#include "output/RatingLabel.h"
#include "output/Report.h"
#include "qt/QtCanvas.h"
#include "selection/ProductModel.h"

namespace daz::bench {
namespace {

struct Product {
    Dataset dataset;
    Calculation calc;
    std::unique_ptr<ProductModel> model;
};

Product& TheProduct() {
    static Product* p = [] {
        auto* product = new Product{*LoadDataset(DataDir()).dataset, {}, nullptr};
        product->model = std::make_unique<ProductModel>(product->dataset, product->calc);
        product->model->LoadSpacers();
        product->model->SelectGlass(product->dataset.Lines(Section::GlassFull).front());
        product->model->LoadTypes("Casement");
        return product;
    }();
    return *p;
}

double FillFloor(QImage& image) {
    return NanosPerCall([&] {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    });
}

void BM_DrawRatingLabel(benchmark::State& state) {
    Product& p = TheProduct();
    QImage image(kRatingLabelPictureWidth, kRatingLabelPictureHeight, QImage::Format_RGB32);
    const LabelInputs inputs = p.calc.Label().value_or(LabelInputs{});
    const RatingLabelContext context{false, 1, "Example Windows Ltd"};
    RunAgainstFloor(state, FillFloor(image), [&] {
        QPainter painter(&image);
        QtCanvas canvas(painter, image.width(), image.height());
        return DrawRatingLabel(canvas, inputs, context).LabelText1.size();
    });
}
BENCHMARK(BM_DrawRatingLabel)->Unit(benchmark::kMillisecond);

void BM_DrawReportPage(benchmark::State& state) {
    Product& p = TheProduct();
    QImage image(kReportScreenWidth, kReportScreenHeight, QImage::Format_RGB32);
    ReportRequest request(p.calc.State());
    request.systemCaption = p.model->systems.Text();
    request.sectionTexts = {p.model->sections[0].Text(), p.model->sections[1].Text(),
                            p.model->sections[2].Text()};
    request.glassSupplier = p.model->glassSupplier;
    request.glassSpecification = p.model->glassSpec;
    request.spacerCaption = p.model->spacers.Text();
    RunAgainstFloor(state, FillFloor(image), [&] {
        QPainter painter(&image);
        QtCanvas canvas(painter, image.width(), image.height());
        DrawReportPage(canvas, request, image.width(), image.height());
        return 0;
    });
}
BENCHMARK(BM_DrawReportPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace daz::bench
