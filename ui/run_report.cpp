/*
 * Turns the outcome of a gallery run into a few lines of text and shows them in a message box that
 * blocks nothing and deletes itself when closed. The box takes its text from RunReportText and
 * warns instead of informs when pictures were skipped. Its extra button leads to OpenInBrowser,
 * which falls back to a prompt with the page's path.
 */
#include "run_report.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

#include "error_box.h"
#include "prompts.h"
#include "qt_text.h"

using namespace Qt::StringLiterals;

namespace lumora {
namespace {

// A desktop without a browser, or one that refuses the file, is said in a box whose path
// can be selected and copied, to open the page by hand.
void OpenInBrowser(QWidget* parent, const QString& page) {
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(page))) return;
  MessageBoxRequest request;
  request.icon = QMessageBox::Warning;
  request.title = ProgramTitle();
  request.text = RunReportBox::tr("No browser opened the gallery's page:\n%1")
                     .arg(QDir::toNativeSeparators(page));
  request.selectableText = true;
  ShowMessageBox(parent, request);
}

}  // namespace

// The first line depends on whether the run was cancelled; the others appear only when they have
// something to tell. Cancelled after 4 of 10 pictures, the text starts "Cancelled: 4 of 10": tr()
// puts picturesInRun in for %n and picks the plural by it, then arg() fills in the pictures made.
QString RunReportText(const RunEnd& end) {
  const GalleryRunSummary& summary = end.summary;
  const auto unchanged = static_cast<int>(summary.unchanged);
  const auto skipped = static_cast<int>(summary.skipped.size());
  const auto made = static_cast<int>(MadePictures(summary));
  QStringList lines;
  if (summary.cancelled) {
    lines << RunReportBox::tr("Cancelled: %1 of %n picture(s) made.", nullptr,
                              static_cast<int>(end.picturesInRun))
                 .arg(made);
  } else {
    // The default locale writes the seconds with one decimal: 12.34 becomes "12.3", or "12,3"
    // where a comma is used.
    lines << RunReportBox::tr("%n picture(s) made in %1 seconds.", nullptr, made)
                 .arg(QLocale().toString(end.seconds, 'f', 1));
  }
  if (unchanged > 0)
    lines << RunReportBox::tr("%n picture(s) already up to date.", nullptr, unchanged);
  if (skipped > 0)
    lines << RunReportBox::tr("%n picture(s) could not be read and were skipped.", nullptr,
                              skipped);
  if (summary.removed > 0)
    lines << RunReportBox::tr("%n picture(s) of an earlier run removed.", nullptr,
                              static_cast<int>(summary.removed));
  if (!summary.withoutLock.empty())
    lines << RunReportBox::tr(
                 "Made without the gallery folder's lock, which keeps other runs out: "
                 "%1.")
                 .arg(FromUtf8(summary.withoutLock));
  return lines.join(u'\n');
}

RunReportBox::RunReportBox(const RunEnd& end, QWidget* parent)
    : QMessageBox(end.summary.skipped.empty() ? QMessageBox::Information : QMessageBox::Warning,
                  ProgramTitle(), RunReportText(end), QMessageBox::Close, parent) {
  setObjectName(u"RunReportBox"_s);
  // Closing deletes the box, so it must be created with new, and a pointer kept to it dangles
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  // A message box is modal unless told otherwise.
  setWindowModality(Qt::NonModal);
  if (!end.summary.cancelled && !end.page.isEmpty()) {
    QPushButton* openPage = addButton(tr("Open page in browser"), QMessageBox::AcceptRole);
    openPage->setObjectName(u"OpenPageButton"_s);
    // The lambda runs long after the constructor has returned, when `end` may be gone, so it takes
    // its own copy of the path.
    const QString page = end.page;
    connect(openPage, &QPushButton::clicked, this, [this, page] {
      RunCommand(parentWidget(), [&] { OpenInBrowser(parentWidget(), page); });
    });
    setDefaultButton(openPage);
  }
}

}  // namespace lumora
