#include "qt/QtOnline.h"

#include <algorithm>

#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "core/Utf8Path.h"

#ifndef _WIN32
#include <csignal>

#include <sys/resource.h>
#endif

namespace daz {

namespace {

// The longest a fetch may go without receiving anything, within its whole limit.
constexpr std::chrono::milliseconds kMostSilence = online::kFetchLimit * 8;

QNetworkRequest RequestFor(const std::string& url, std::chrono::milliseconds limit) {
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    // Redirects come back as they are: the download logic follows them itself, counted.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(std::min(limit, kMostSilence).count()));
    return request;
}

std::string Seconds(std::chrono::milliseconds limit) {
    return std::to_string((limit.count() + 999) / 1000) + " s";
}

}  // namespace

// Takes a reply's body as it arrives, a block at a time, into memory or into a file, and stops the
// reply once it passes its byte cap (announced or received) or its whole time limit. Qt's own
// buffer is kept small, so memory stays bounded whatever the server sends.
struct BodySink {
    std::uint64_t maxBytes = 0;
    std::chrono::milliseconds limit{0};
    std::uint64_t received = 0;
    bool tooLarge = false;
    bool timedOut = false;  // the whole time limit passed
    std::string body;
    std::filesystem::path path;  // streaming into this file when not empty
    QFile file;
    std::string fileError;
    QTimer timer;

    void Attach(QNetworkReply* reply) {
        reply->setReadBufferSize(256 * 1024);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, reply] {
            bool known = false;
            const qulonglong announced =
                reply->header(QNetworkRequest::ContentLengthHeader).toULongLong(&known);
            if (known && announced > maxBytes)
                Stop(*reply, tooLarge);
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, reply] { Drain(*reply); });
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, reply,
                         [this, reply] { Stop(*reply, timedOut); });
        timer.start(limit);
    }

    void Stop(QNetworkReply& reply, bool& why) {
        why = true;
        timer.stop();
        if (!reply.isFinished())
            reply.abort();
    }

    void Drain(QNetworkReply& reply) {
        while (!tooLarge && !timedOut && fileError.empty() && reply.bytesAvailable() > 0) {
            const QByteArray block = reply.read(64 * 1024);
            if (block.isEmpty())
                break;
            received += static_cast<std::uint64_t>(block.size());
            if (received > maxBytes) {
                Stop(reply, tooLarge);
                return;
            }
            if (path.empty()) {
                body.append(block.constData(), static_cast<size_t>(block.size()));
            } else if (file.write(block) != block.size()) {
                fileError =
                    "cannot write " + PathToUtf8(path) + ": " + file.errorString().toStdString();
                timer.stop();
                reply.abort();
            }
        }
    }

    // A finished reply as the ports describe it. Errors below 100 are the connection's own
    // (refused, closed early, timed out): such a reply is no answer even when a status line
    // arrived, so a body cut short is never taken as whole.
    online::HttpReply Finish(QNetworkReply& reply) {
        timer.stop();
        Drain(reply);
        if (file.isOpen())
            file.close();
        online::HttpReply out = Outcome(reply);
        if (!path.empty()) {
            if (out.outcome == online::HttpReply::Outcome::Answered)
                out.bodyFile = path;
            else
                QFile::remove(file.fileName());
        }
        return out;
    }

    online::HttpReply Outcome(QNetworkReply& reply) {
        online::HttpReply out;
        const auto error = reply.error();
        const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (tooLarge) {
            out.outcome = online::HttpReply::Outcome::TooLarge;
            return out;
        }
        if (!fileError.empty()) {
            out.error = fileError;
            return out;
        }
        if (timedOut) {
            out.outcome = online::HttpReply::Outcome::TimedOut;
            out.error =
                "not complete within " + Seconds(limit) + ", the time limit, so it was stopped";
            return out;
        }
        if (error == QNetworkReply::TimeoutError ||
            error == QNetworkReply::OperationCanceledError) {
            out.outcome = online::HttpReply::Outcome::TimedOut;
            out.error = "nothing arrived for " + Seconds(std::min(limit, kMostSilence));
            return out;
        }
        if ((error != QNetworkReply::NoError && static_cast<int>(error) < 100) ||
            !status.isValid()) {
            out.outcome = online::HttpReply::Outcome::Failed;
            out.error = reply.errorString().toStdString();
            return out;
        }
        out.outcome = online::HttpReply::Outcome::Answered;
        out.status = status.toInt();
        out.body = std::move(body);
        out.location = reply.rawHeader("Location").toStdString();
        return out;
    }
};

QtHttpFetcher::QtHttpFetcher() : network_(std::make_unique<QNetworkAccessManager>()) {}
QtHttpFetcher::~QtHttpFetcher() = default;

// The waits below run a local event loop so the window repaints, but take no user input: the
// caller (a load, an installation) has its state half done meanwhile.
online::HttpReply QtHttpFetcher::Get(const std::string& url, std::chrono::milliseconds limit,
                                     std::uint64_t maxBytes) {
    QNetworkReply* reply = network_->get(RequestFor(url, limit));
    BodySink sink;
    sink.maxBytes = maxBytes;
    sink.limit = limit;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    sink.Attach(reply);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    online::HttpReply out = sink.Finish(*reply);
    reply->disconnect();
    reply->deleteLater();
    return out;
}

QtBackgroundFetcher::QtBackgroundFetcher() : network_(std::make_unique<QNetworkAccessManager>()) {}

QtBackgroundFetcher::~QtBackgroundFetcher() {
    Drop();
}

void QtBackgroundFetcher::Drop() {
    if (reply_) {
        reply_->disconnect();
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    if (sink_ && !sink_->path.empty()) {
        sink_->file.close();
        QFile::remove(sink_->file.fileName());
    }
    sink_.reset();
    pending_.reset();
}

void QtBackgroundFetcher::Start(const std::string& url, std::chrono::milliseconds limit,
                                std::uint64_t maxBytes, const std::filesystem::path& bodyFile) {
    Drop();
    sink_ = std::make_unique<BodySink>();
    sink_->maxBytes = maxBytes;
    sink_->limit = limit;
    sink_->path = bodyFile;
    if (!bodyFile.empty()) {
        sink_->file.setFileName(QString::fromStdString(PathToUtf8(bodyFile)));
        if (!sink_->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            online::HttpReply failed;
            failed.error = "cannot write " + PathToUtf8(bodyFile) + ": " +
                           sink_->file.errorString().toStdString();
            sink_.reset();
            pending_ = failed;
            return;
        }
    }
    reply_ = network_->get(RequestFor(url, limit));
    sink_->Attach(reply_);
}

std::optional<online::HttpReply> QtBackgroundFetcher::TakeReply() {
    if (pending_) {
        auto out = std::move(pending_);
        pending_.reset();
        return out;
    }
    if (!reply_ || !reply_->isFinished())
        return std::nullopt;
    online::HttpReply out = sink_->Finish(*reply_);
    reply_->disconnect();
    reply_->deleteLater();
    reply_ = nullptr;
    sink_.reset();
    return out;
}

online::CommandResult QtCommandRunner::Run(const std::filesystem::path& program,
                                           const std::vector<std::string>& args,
                                           std::chrono::milliseconds limit,
                                           const online::RunWatch& watch) {
    online::CommandResult out;
    QProcess process;
    QStringList arguments;
    for (const auto& a : args)
        arguments << QString::fromStdString(a);
    process.setProgram(QString::fromStdString(PathToUtf8(program)));
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::MergedChannels);
#ifndef _WIN32
    if (watch.maxFileBytes > 0) {
        // A file the child writes stops growing at the limit (the write fails with EFBIG, the
        // signal for it ignored), so no single file can pass it between two looks of the watch.
        const auto most = static_cast<rlim_t>(watch.maxFileBytes);
        process.setChildProcessModifier([most] {
            const rlimit limitFsize{most, most};
            ::setrlimit(RLIMIT_FSIZE, &limitFsize);
            ::signal(SIGXFSZ, SIG_IGN);
        });
    }
#endif
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QTimer watcher;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&watcher, &QTimer::timeout, &loop, [&] {
        if (!watch.keepGoing()) {
            out.stopped = true;
            loop.quit();
        }
    });
    process.start();
    timer.start(limit);
    if (watch.keepGoing)
        watcher.start(100);
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    watcher.stop();
    if (process.error() == QProcess::FailedToStart)
        return out;
    out.started = true;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
        out.output = process.readAll().toStdString();
        return out;  // exit code stays -1: it did not end in time or was stopped
    }
    out.output = process.readAll().toStdString();
    out.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return out;
}

std::filesystem::path InstalledExtractor() {
#ifdef _WIN32
    return {};
#else
    for (const char* name : {"7z", "7zz", "7za"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return Utf8ToPath(found.toStdString());
    }
    return {};
#endif
}

bool OpenWithDesktop(const std::string& address) {
    const QString text = QString::fromStdString(address);
    const QUrl url = QFileInfo::exists(text) ? QUrl::fromLocalFile(text) : QUrl(text);
    return QDesktopServices::openUrl(url);
}

}  // namespace daz
