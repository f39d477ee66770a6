#include "app/ProductView.h"

#include "app/MainForm.h"

namespace daz {

ProductView::ProductView(const MainForm& form)
    : ProductView(form.dataset(), form.calc(), form.product(), form.glass(), form.Now()) {}

}  // namespace daz
