#pragma once
// A small WebDriver client for the end-to-end tests: starts /usr/bin/chromedriver on a free
// local port, opens a headless Chromium session through it and speaks the W3C WebDriver
// protocol (HTTP + JSON) with Qt Network. The destructor ends the session, the browser and
// chromedriver, on every path a test can leave by.

#include <sys/types.h>

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>

namespace lumora::test {

class WebDriver {
 public:
  static constexpr const char* kChromium = "/usr/bin/chromium";
  static constexpr const char* kChromeDriver = "/usr/bin/chromedriver";

  // What is missing to run a browser ("" when both programs are installed).
  static QString MissingPrograms();

  // Starts chromedriver and a headless browser with a fresh profile and a window of
  // width x height pixels, and `switches` of the test's own. chromedriver writes its log to
  // `logFile`. Returns nothing and sets `error` when either does not start.
  static std::unique_ptr<WebDriver> Start(int width, int height, const QString& logFile,
                                          QString& error, const QStringList& switches = {});
  ~WebDriver();
  WebDriver(const WebDriver&) = delete;
  WebDriver& operator=(const WebDriver&) = delete;

  // Every command returns nothing on failure, with lastError() saying why.
  std::optional<QJsonValue> Navigate(const QUrl& url);
  std::optional<QString> CurrentUrl();
  std::optional<QString> Title();
  // Runs `script` in every page from now on, before the page's own scripts.
  std::optional<QJsonValue> AddScriptToEveryPage(const QString& script);
  // Runs `script` as the body of a function in the page and returns what it returns.
  std::optional<QJsonValue> ExecuteScript(const QString& script);
  // The elements a CSS selector finds, in document order, as WebDriver references.
  std::optional<QStringList> FindElements(const QString& cssSelector);
  std::optional<QJsonValue> Click(const QString& element);
  // Presses and releases one key, as a person would, on the element that has the focus.
  // `key` is a character, or one of WebDriver's codes for the others: kArrowRight ...
  std::optional<QJsonValue> PressKey(const QString& key);
  static constexpr char16_t kArrowLeft = u'\uE012';
  static constexpr char16_t kArrowRight = u'\uE014';
  static constexpr char16_t kEscape = u'\uE00C';
  // Drags one finger on a touch screen from `from` to `to` (viewport pixels) in about
  // `milliseconds`, as a swipe.
  std::optional<QJsonValue> Swipe(QPoint from, QPoint to, int milliseconds);
  // Taps one finger on a touch screen twice at `at`, quickly, as a double tap.
  std::optional<QJsonValue> DoubleTap(QPoint at);
  // Moves two fingers on a touch screen apart, from `fromDistance` to `toDistance` pixels
  // either side of `center` (across), in about `milliseconds`: a pinch that zooms in.
  std::optional<QJsonValue> Pinch(QPoint center, int fromDistance, int toDistance,
                                  int milliseconds);
  // The viewport as a PNG file's bytes.
  std::optional<QByteArray> Screenshot();

  const QString& lastError() const { return lastError_; }

 private:
  WebDriver() = default;

  bool StartDriver(const QString& logFile);
  bool StartSession(int width, int height, const QStringList& switches);
  // Sends one command and returns the "value" of its answer.
  std::optional<QJsonValue> Command(const QByteArray& verb, const QString& path,
                                    const QJsonObject& body = {}, int timeoutMs = 60'000);
  std::optional<QJsonValue> SessionCommand(const QByteArray& verb, const QString& path,
                                           const QJsonObject& body = {});
  void Stop();

  QNetworkAccessManager network_;
  QProcess driver_;
  pid_t group_ = 0;  // chromedriver's process group, which the browser joins; 0: none
  QProcess watchdog_;
  QTemporaryDir profile_;  // the browser's user data: fresh every time
  int port_ = 0;
  QString session_;
  QString lastError_;
};

}  // namespace lumora::test
