#pragma once
// The word at the end of a gallery run that an error did not stop: how many pictures were
// made and in how long, how many were already up to date or could not be read; after a
// cancel, how far the run came. A box that blocks nothing: the user may read it, open the
// finished gallery's page in the desktop's browser, or go on working and close it later.

#include <QMessageBox>
#include <QString>
#include <cstddef>

#include "gallery_run.h"

namespace lumora {

// How a run ended.
struct RunEnd {
  GalleryRunSummary summary;
  std::size_t picturesInRun = 0;  // the pictures the run set out to make
  double seconds = 0;             // making them; the page's dialog is not counted
  QString page;                   // the page saved for the gallery; empty when none was
};

// The report, a sentence a line: "N pictures made in S seconds." or "Cancelled: M of N
// pictures made.", then the pictures already up to date, those skipped and those of an
// earlier run removed, when there are, and a run without the destination's lock.
// "Made" counts the pictures written by this run, up-to-date and skipped ones apart.
QString RunReportText(const RunEnd& end);

class RunReportBox : public QMessageBox {
  Q_OBJECT

 public:
  // A box that deletes itself when closed. A finished run with a saved page gets the button
  // "Open page in browser".
  RunReportBox(const RunEnd& end, QWidget* parent);
};

}  // namespace lumora
