#include "browse_page.h"

using namespace Qt::StringLiterals;

namespace lumora {

BrowsePage::BrowsePage(QWidget* parent) : QWidget(parent) { setObjectName(u"BrowsePage"_s); }

}  // namespace lumora
