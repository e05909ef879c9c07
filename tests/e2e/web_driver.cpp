/*
 * Drives a headless Chromium over HTTP and JSON, through a chromedriver process that belongs to
 * one object. Start runs StartDriver, up to three times, and then StartSession; after that the
 * page commands go through SessionCommand into Command, which sends one request, waits for it in a
 * local event loop and unpacks the "value" of the answer. A failure comes back as an empty
 * optional with its reason in lastError_, which a later success does not clear. session_ and
 * group_ record what is running: Stop ends what they name and clears them, so it may run after a
 * failed attempt and again from the destructor.
 */
#include "web_driver.h"

#include <signal.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace lumora::test {
namespace {

// The switches that keep a headless browser to itself: no sandbox (tests may run as root),
// no GPU, and nothing that reaches the network on its own. chromedriver talks to the browser
// through a pipe rather than a local port, which also works where "localhost" does not resolve
// (a bare chroot has no /etc/hosts).
const QStringList kBrowserSwitches{
    u"--headless"_s,
    u"--remote-debugging-pipe"_s,
    u"--no-sandbox"_s,
    u"--disable-gpu"_s,
    u"--disable-quic"_s,
    u"--no-first-run"_s,
    u"--disable-background-networking"_s,
    u"--disable-component-update"_s,
    u"--disable-sync"_s,
};

// A port nobody listens on now. Another program may take it before chromedriver does;
// Start tries again then.
int FreePort() {
  // Port 0 lets the system choose. The probe closes as it goes out of scope, which frees the port
  // for chromedriver; 0 tells StartDriver that there was none.
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// The text of a WebDriver error answer: {"value": {"error": ..., "message": ...}}.
QString ErrorText(const QJsonValue& value) {
  // A value that is not an object turns into an empty one here, so null, text and lists count as
  // no error.
  const QJsonObject error = value.toObject();
  if (!error.contains(u"error"_s)) return {};
  // Only the message's first line is kept, as chromedriver adds session details and a stack trace
  // below it.
  return error.value(u"error"_s).toString() + u": "_s +
         error.value(u"message"_s).toString().section(u'\n', 0, 0);
}

}  // namespace

QString WebDriver::MissingPrograms() {
  QStringList missing;
  // isExecutable is false for an absent file as well as for one without the permission, so both
  // are reported as missing.
  for (const char* program : {kChromium, kChromeDriver})
    if (!QFileInfo(QString::fromLatin1(program)).isExecutable())
      missing.append(QString::fromLatin1(program));
  if (missing.isEmpty()) return {};
  return u"Not installed: "_s + missing.join(u" and "_s) +
         u". Install the Debian packages chromium and chromium-driver "
         u"(scripts/install-deps does)."_s;
}

std::unique_ptr<WebDriver> WebDriver::Start(int width, int height, const QString& logFile,
                                            QString& error, const QStringList& switches) {
  // The constructor is private, out of reach of make_unique. Owned from here on, the object cleans
  // up after itself on each early return.
  std::unique_ptr<WebDriver> driver(new WebDriver);
  driver->network_.setProxy(QNetworkProxy::NoProxy);  // only ever 127.0.0.1
  if (!driver->profile_.isValid()) {
    error = u"Cannot create a temporary folder for the browser's profile"_s;
    return nullptr;
  }
  bool started = false;
  // Each attempt asks for a new port. StartDriver leaves no process running when it fails after
  // the launch, so driver_ can be started again; the error reported is the last attempt's.
  for (int attempt = 0; attempt < 3 && !started; ++attempt) started = driver->StartDriver(logFile);
  if (!started || !driver->StartSession(width, height, switches)) {
    // Copied before the driver is destroyed: the destructor's Stop sends a command that may put
    // another text in lastError_.
    error = driver->lastError();
    return nullptr;  // the destructor ends what did start
  }
  return driver;
}

// Stop runs before the members are destroyed, so network_ can still carry the request that closes
// the browser, and the browser has been told to end before profile_ removes its folder.
WebDriver::~WebDriver() { Stop(); }

bool WebDriver::StartDriver(const QString& logFile) {
  port_ = FreePort();
  if (port_ == 0) {
    lastError_ = u"No free local port for chromedriver"_s;
    return false;
  }
  // chromedriver and the browser it starts form a process group of their own, so that
  // Stop can end every process of the browser even when chromedriver is gone.
  driver_.setChildProcessModifier([] { ::setpgid(0, 0); });
  // What chromedriver writes to its error stream is then read below too, and ends up in the
  // message when it does not start.
  driver_.setProcessChannelMode(QProcess::MergedChannels);
  driver_.start(QString::fromLatin1(kChromeDriver),
                {u"--port=%1"_s.arg(port_), u"--log-path="_s + logFile});
  // group_ is still 0 on this way out, so Stop finds no process group to signal.
  if (!driver_.waitForStarted(10'000)) {
    lastError_ = u"chromedriver does not start: "_s + driver_.errorString();
    return false;
  }
  // setpgid(0, 0) made the child the leader of its group, so its process id is also the group's
  // id. It ran before chromedriver was loaded, so the group exists by now.
  group_ = static_cast<pid_t>(driver_.processId());
  // Should the test itself be killed (a time-out, a crash), a watchdog outside the group
  // ends the group: it waits for the end of its input, which comes when the test is gone.
  watchdog_.start(u"/bin/sh"_s, {u"-c"_s, u"read -r line; kill -s KILL -- \"-$0\" 2>/dev/null"_s,
                                 QString::number(group_)});
  // chromedriver tells on its output when it listens, or why it does not.
  QByteArray output;
  // One deadline for the whole wait, not one for each piece of output.
  const QDeadlineTimer deadline(20'000);
  // The whole output is searched, not the newest piece, since the words may arrive split between
  // two reads.
  while (!output.contains("started successfully")) {
    if (driver_.state() != QProcess::Running || deadline.hasExpired()) {
      // Takes in what has arrived since the last read without waiting, so that chromedriver's last
      // words are in the message.
      driver_.waitForReadyRead(0);
      output += driver_.readAll();
      // The port is filled in first and the output last, so a percent sign in the output is not
      // taken for a place marker.
      lastError_ = u"chromedriver did not start on port %1: %2"_s.arg(port_).arg(
          QString::fromLocal8Bit(output.trimmed()));
      Stop();
      return false;
    }
    // This also returns when chromedriver exits; the loop's condition and the state check decide
    // what follows, so the result is not looked at.
    driver_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    output += driver_.readAll();
  }
  // Listening is not enough: a session can be asked for once "ready" is true. There is no session
  // yet, hence Command and not SessionCommand.
  const std::optional<QJsonValue> status = Command("GET", u"/status"_s, {}, 10'000);
  if (!status || !status->toObject().value(u"ready"_s).toBool()) {
    lastError_ = u"chromedriver is not ready: "_s + lastError_;
    Stop();
    return false;
  }
  return true;
}

bool WebDriver::StartSession(int width, int height, const QStringList& switches) {
  QJsonArray arguments = QJsonArray::fromStringList(kBrowserSwitches + switches);
  arguments.append(QString(u"--user-data-dir="_s + profile_.path()));
  arguments.append(u"--window-size=%1,%2"_s.arg(width).arg(height));
  // Naming the binary keeps chromedriver from looking for a browser by itself.
  const QJsonObject chromeOptions{{u"binary"_s, QString::fromLatin1(kChromium)},
                                  {u"args"_s, arguments}};
  const QJsonObject capabilities{{u"browserName"_s, u"chrome"_s},
                                 {u"goog:chromeOptions"_s, chromeOptions}};
  // The default time limit of a minute applies, as the answer comes only after the browser has
  // started.
  const std::optional<QJsonValue> answer = Command(
      "POST", u"/session"_s, {{u"capabilities"_s, QJsonObject{{u"alwaysMatch"_s, capabilities}}}});
  if (!answer) {
    lastError_ = u"The browser does not start: "_s + lastError_;
    return false;
  }
  // Kept before the viewport is set: if that step fails, the destructor still knows which session
  // to close. A missing id reads as empty text.
  session_ = answer->toObject().value(u"sessionId"_s).toString();
  if (session_.isEmpty()) {
    lastError_ = u"chromedriver gave no session"_s;
    return false;
  }
  // The browser's window is at least 500 pixels wide whatever --window-size asks for, so
  // the page is shown in a viewport of the size asked for, as on a phone of that width.
  const QJsonObject viewport{{u"width"_s, width},
                             {u"height"_s, height},
                             {u"deviceScaleFactor"_s, 0},
                             {u"mobile"_s, false}};
  // Sent to the browser's DevTools protocol through chromedriver. A deviceScaleFactor of 0 leaves
  // the browser's own scale in force.
  if (!SessionCommand(
          "POST", u"/goog/cdp/execute"_s,
          {{u"cmd"_s, u"Emulation.setDeviceMetricsOverride"_s}, {u"params"_s, viewport}})) {
    lastError_ = u"The browser's viewport cannot be set: "_s + lastError_;
    return false;
  }
  return true;
}

std::optional<QJsonValue> WebDriver::Command(const QByteArray& verb, const QString& path,
                                             const QJsonObject& body, int timeoutMs) {
  QNetworkRequest request(QUrl(u"http://127.0.0.1:%1%2"_s.arg(port_).arg(path)));
  request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
  // A request that stalls this long is aborted, which also emits finished, so the loop below does
  // not wait forever.
  request.setTransferTimeout(timeoutMs);
  // Only a POST carries the body. An empty one is sent as "{}", because WebDriver wants a JSON
  // object even where a command such as Click has nothing to say.
  const QByteArray data =
      verb == "POST" ? QJsonDocument(body).toJson(QJsonDocument::Compact) : QByteArray();
  std::unique_ptr<QNetworkReply> reply(network_.sendCustomRequest(request, verb, data));
  // Had the reply finished before the connection was made, its signal would be missed and the loop
  // would not end.
  if (!reply->isFinished()) {
    // The request makes progress only while events are handled, so a nested loop runs here; other
    // events of this thread are handled in it too.
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
  }
  const QByteArray answer = reply->readAll();
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(answer, &parseError);
  const QJsonValue value = document.object().value(u"value"_s);
  // Looked at before the network error: WebDriver sends its errors with an HTTP error status, so
  // both are set, and the JSON text says more.
  if (const QString error = ErrorText(value); !error.isEmpty()) {
    lastError_ = u"%1 %2: %3"_s.arg(QString::fromLatin1(verb), path, error);
    return std::nullopt;
  }
  // What is left is a failure without a WebDriver explanation: no connection, a time-out, or an
  // answer that is not JSON.
  if (reply->error() != QNetworkReply::NoError || parseError.error != QJsonParseError::NoError) {
    lastError_ = u"%1 %2: %3"_s.arg(QString::fromLatin1(verb), path,
                                    reply->error() != QNetworkReply::NoError
                                        ? reply->errorString()
                                        : u"not a JSON answer: "_s + parseError.errorString());
    return std::nullopt;
  }
  // Many commands succeed with null. That is an optional holding a null value, so callers test the
  // optional and not the value.
  return value;
}

std::optional<QJsonValue> WebDriver::SessionCommand(const QByteArray& verb, const QString& path,
                                                    const QJsonObject& body) {
  // `path` starts with a slash: for session "abc", "/url" becomes "/session/abc/url".
  return Command(verb, u"/session/"_s + session_ + path, body);
}

std::optional<QJsonValue> WebDriver::Navigate(const QUrl& url) {
  // Fully encoded, a space in a file name goes out as "%20".
  return SessionCommand("POST", u"/url"_s, {{u"url"_s, url.toString(QUrl::FullyEncoded)}});
}

std::optional<QString> WebDriver::CurrentUrl() {
  const std::optional<QJsonValue> url = SessionCommand("GET", u"/url"_s);
  if (!url) return std::nullopt;
  return url->toString();
}

std::optional<QString> WebDriver::Title() {
  const std::optional<QJsonValue> title = SessionCommand("GET", u"/title"_s);
  // A page without a title gives empty text; only a failed command gives nothing.
  if (!title) return std::nullopt;
  return title->toString();
}

std::optional<QJsonValue> WebDriver::AddScriptToEveryPage(const QString& script) {
  // The document already loaded does not get the script, so this has to come before Navigate.
  return SessionCommand("POST", u"/goog/cdp/execute"_s,
                        {{u"cmd"_s, u"Page.addScriptToEvaluateOnNewDocument"_s},
                         {u"params"_s, QJsonObject{{u"source"_s, script}}}});
}

std::optional<QJsonValue> WebDriver::ExecuteScript(const QString& script) {
  // The protocol requires "args" even when there are none. A script without a return statement
  // gives null, which is still a success.
  return SessionCommand("POST", u"/execute/sync"_s,
                        {{u"script"_s, script}, {u"args"_s, QJsonArray()}});
}

std::optional<QStringList> WebDriver::FindElements(const QString& cssSelector) {
  const std::optional<QJsonValue> found = SessionCommand(
      "POST", u"/elements"_s, {{u"using"_s, u"css selector"_s}, {u"value"_s, cssSelector}});
  if (!found) return std::nullopt;
  // No match is an empty list and not a failure.
  QStringList elements;
  for (const QJsonValue& element : found->toArray())  // the key is fixed by the protocol
    elements.append(element.toObject().value(u"element-6066-11e4-a52e-4f735466cecf"_s).toString());
  return elements;
}

std::optional<QJsonValue> WebDriver::Click(const QString& element) {
  // `element` is a reference from FindElements and holds only for the page it was found in. The
  // click fails when something else covers the element.
  return SessionCommand("POST", u"/element/"_s + element + u"/click"_s);
}

std::optional<QJsonValue> WebDriver::PressKey(const QString& key) {
  QJsonArray strokes;
  for (const char* type : {"keyDown", "keyUp"})
    strokes.append(QJsonObject{{u"type"_s, QString::fromLatin1(type)}, {u"value"_s, key}});
  const QJsonObject keyboard{
      {u"type"_s, u"key"_s}, {u"id"_s, u"keyboard"_s}, {u"actions"_s, strokes}};
  return SessionCommand("POST", u"/actions"_s, {{u"actions"_s, QJsonArray{keyboard}}});
}

std::optional<QJsonValue> WebDriver::Swipe(QPoint from, QPoint to, int milliseconds) {
  const auto moveTo = [](QPoint point, int duration) {
    return QJsonObject{{u"type"_s, u"pointerMove"_s},
                       {u"duration"_s, duration},
                       {u"origin"_s, u"viewport"_s},
                       {u"x"_s, point.x()},
                       {u"y"_s, point.y()}};
  };
  // A move every frame or so: chromedriver sends each move as one event, and a page that
  // follows the finger frame by frame would miss most of a few long jumps.
  const int steps = std::max(2, milliseconds / 16);
  // The finger is placed at `from` before it touches down, so the move there is not part of the
  // drag.
  QJsonArray moves{moveTo(from, 0), QJsonObject{{u"type"_s, u"pointerDown"_s}, {u"button"_s, 0}}};
  // Multiplying before dividing makes the last step land on `to` exactly. From x 300 to x 100 in
  // 160 ms there are 10 steps of 16 ms: 280, 260 and so on to 100. A swipe of 10 ms still gets 2
  // steps, of 5 ms each.
  for (int step = 1; step <= steps; ++step)
    moves.append(moveTo(from + (to - from) * step / steps, milliseconds / steps));
  moves.append(QJsonObject{{u"type"_s, u"pointerUp"_s}, {u"button"_s, 0}});
  const QJsonObject finger{{u"type"_s, u"pointer"_s},
                           {u"id"_s, u"finger"_s},
                           {u"parameters"_s, QJsonObject{{u"pointerType"_s, u"touch"_s}}},
                           {u"actions"_s, moves}};
  return SessionCommand("POST", u"/actions"_s, {{u"actions"_s, QJsonArray{finger}}});
}

std::optional<QJsonValue> WebDriver::DoubleTap(QPoint at) {
  const QJsonObject down{{u"type"_s, u"pointerDown"_s}, {u"button"_s, 0}};
  const QJsonObject up{{u"type"_s, u"pointerUp"_s}, {u"button"_s, 0}};
  // Both taps go in one request, so the 60 ms between them do not depend on how long a round trip
  // to chromedriver takes.
  const QJsonArray taps{QJsonObject{{u"type"_s, u"pointerMove"_s},
                                    {u"duration"_s, 0},
                                    {u"origin"_s, u"viewport"_s},
                                    {u"x"_s, at.x()},
                                    {u"y"_s, at.y()}},
                        down,
                        up,
                        QJsonObject{{u"type"_s, u"pause"_s}, {u"duration"_s, 60}},
                        down,
                        up};
  const QJsonObject finger{{u"type"_s, u"pointer"_s},
                           {u"id"_s, u"finger"_s},
                           {u"parameters"_s, QJsonObject{{u"pointerType"_s, u"touch"_s}}},
                           {u"actions"_s, taps}};
  return SessionCommand("POST", u"/actions"_s, {{u"actions"_s, QJsonArray{finger}}});
}

std::optional<QJsonValue> WebDriver::Pinch(QPoint center, int fromDistance, int toDistance,
                                           int milliseconds) {
  // One step count for both fingers: the browser plays the n-th action of each list at the same
  // time, so the lists have to match in length and order.
  const int steps = std::max(2, milliseconds / 16);
  QJsonArray fingers;
  // -1 is the finger left of the center, 1 the one right of it. With the center at x 200,
  // distances 20 to 100 and 80 ms, there are 5 steps: the left finger goes from 180 over 164 to
  // 100, the right one from 220 over 236 to 300.
  for (const int side : {-1, 1}) {
    const auto at = [&](int distance, int duration) {
      return QJsonObject{{u"type"_s, u"pointerMove"_s},
                         {u"duration"_s, duration},
                         {u"origin"_s, u"viewport"_s},
                         {u"x"_s, center.x() + side * distance},
                         {u"y"_s, center.y()}};
    };
    QJsonArray moves{at(fromDistance, 0),
                     QJsonObject{{u"type"_s, u"pointerDown"_s}, {u"button"_s, 0}}};
    for (int step = 1; step <= steps; ++step)
      moves.append(
          at(fromDistance + (toDistance - fromDistance) * step / steps, milliseconds / steps));
    moves.append(QJsonObject{{u"type"_s, u"pointerUp"_s}, {u"button"_s, 0}});
    // The ids have to differ, as one id stands for one finger.
    fingers.append(QJsonObject{{u"type"_s, u"pointer"_s},
                               {u"id"_s, side < 0 ? u"left finger"_s : u"right finger"_s},
                               {u"parameters"_s, QJsonObject{{u"pointerType"_s, u"touch"_s}}},
                               {u"actions"_s, moves}});
  }
  return SessionCommand("POST", u"/actions"_s, {{u"actions"_s, fingers}});
}

std::optional<QByteArray> WebDriver::Screenshot() {
  const std::optional<QJsonValue> picture = SessionCommand("GET", u"/screenshot"_s);
  if (!picture) return std::nullopt;
  // The picture comes as Base64 text, which is plain ASCII, so toLatin1 loses nothing.
  return QByteArray::fromBase64(picture->toString().toLatin1());
}

void WebDriver::Stop() {
  if (!session_.isEmpty()) {
    // The result is not looked at: whether or not the browser closed in an orderly way, the
    // signals below follow.
    Command("DELETE", u"/session/"_s + session_, {}, 15'000);  // closes the browser
    session_.clear();
  }
  // Without this check, kill with a group of -0 would signal the test's own process group.
  if (group_ == 0) return;
  if (driver_.state() != QProcess::NotRunning) {
    ::kill(-group_, SIGTERM);
    // SIGTERM has five seconds to work before SIGKILL. The wait after it collects the killed
    // process, and returns at once if chromedriver has already ended.
    if (!driver_.waitForFinished(5'000)) ::kill(-group_, SIGKILL);
    driver_.waitForFinished(5'000);
  }
  // Whatever of the browser outlived chromedriver.
  ::kill(-group_, SIGKILL);
  // Makes a second Stop return early, and lets StartDriver begin a new attempt.
  group_ = 0;
  // The shell's read ends with its input, and the shell then signals a group that has already been
  // killed; its complaint goes to /dev/null.
  watchdog_.closeWriteChannel();  // nothing left for it to end
  if (!watchdog_.waitForFinished(5'000)) watchdog_.kill();
  watchdog_.waitForFinished(1'000);
}

}  // namespace lumora::test
