#include "edit_page.h"

#include <QSaveFile>
#include <string>

#include "errors.h"
#include "page_document.h"
#include "prompts.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {

EditPage::EditPage(QWidget* parent) : QWidget(parent) { setObjectName(u"EditPage"_s); }

void EditPage::SavePage() {
  const QString fileName = AskFileName(
      this, {FileNameRequest::Mode::Save, {}, {}, {u"*.html (*.html)"_s, u"*.htm (*.htm)"_s}});
  if (fileName.isEmpty()) return;

  // The empty page, until this page holds the text being edited.
  std::string page;
  for (const std::string& line : PageSkeleton()) page += line + '\n';
  const std::string bytes = EncodePageFile(page);

  QSaveFile file(fileName);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                           static_cast<qint64>(bytes.size()) &&
                       file.commit();
  if (!written)
    throw LumoraError("Cannot write file " + ToUtf8(fileName) + ": " + ToUtf8(file.errorString()),
                      ToPath(fileName));
}

}  // namespace lumora
