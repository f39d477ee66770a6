// The product as the documents and captions read it: the dataset, the calculation, the choices
// and the glass chosen, none of them changeable through the view, and the day they are read on. A
// main form converts to the view of its product, so a function that takes the view reads the
// product and nothing else.
#pragma once

#include "app/GlassChoice.h"
#include "calc/Calculation.h"
#include "core/Clock.h"
#include "dataset/Dataset.h"
#include "selection/ProductModel.h"

namespace daz {

class MainForm;

struct ProductView {
    ProductView(const Dataset& data, const Calculation& calculation, const ProductModel& choices,
                const GlassChoice& glassChoice, const DateTime& day)
        : dataset(data), calc(calculation), product(choices), glass(glassChoice), today(day) {}
    // The main form's product (implicit: every caller holding a form holds its product).
    ProductView(const MainForm& form);  // NOLINT(google-explicit-constructor)

    const Dataset& dataset;
    const Calculation& calc;
    const ProductModel& product;
    const GlassChoice& glass;
    // The documents' day: a test report's expiry is said against it.
    DateTime today;
};

}  // namespace daz
