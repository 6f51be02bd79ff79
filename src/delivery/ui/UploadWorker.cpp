// The network part of the FTP upload, run on a worker thread and reported to the window step by step.
#include "delivery/ui/UploadWorker.h"

#include <QtConcurrent/QtConcurrentRun>
#include <chrono>

#include "common/Error.h"
#include "common/ui/ErrorWording.h"
#include "common/ui/LongTaskPool.h"
#include "delivery/CertificateError.h"
#include "delivery/FtpUpload.h"
#include "delivery/HttpGet.h"
#include "delivery/ScriptUrl.h"

namespace brixel {

UploadWorker::UploadWorker(UploadPlan plan, const std::atomic<bool>& stop, QObject* parent)
    : QObject(parent), plan_(std::move(plan)), stop_(stop) {
  connect(&watcher_, &QFutureWatcher<void>::finished, this, [this] { Deliver([this] { emit Finished(); }); });
}

UploadWorker::~UploadWorker() {
  Cancel();
  Wait();
}

void UploadWorker::Start() { watcher_.setFuture(QtConcurrent::run(&LongTaskPool(), [this] { Run(); })); }

void UploadWorker::Cancel() {
  {
    const std::lock_guard lock(mutex_);
    cancel_ = true;
  }
  handled_.notify_all();
}

void UploadWorker::Wait() { watcher_.waitForFinished(); }

void UploadWorker::Report(std::function<void()> emit_report) {
  unsigned long long number = 0;
  {
    const std::lock_guard lock(mutex_);
    if (cancel_) return;
    number = reports_handled_ + 1;
  }
  QMetaObject::invokeMethod(
      this, [this, emit_report = std::move(emit_report)]() mutable { Deliver(std::move(emit_report)); },
      Qt::QueuedConnection);
  std::unique_lock lock(mutex_);
  handled_.wait(lock, [&] { return cancel_ || reports_handled_ >= number; });
}

void UploadWorker::Deliver(std::function<void()> emit_report) {
  // Reports keep their order: one kept back holds back those after it too.
  if (!held_.empty() || (hold_ && hold_())) {
    held_.push_back(std::move(emit_report));
    return;
  }
  Handle(emit_report);
}

void UploadWorker::ReleaseHeld() {
  while (!held_.empty()) {
    if (cancel_) {
      held_.clear();
      return;
    }
    if (hold_ && hold_()) return;
    // Taken off first: handling it may open a window whose closing comes back here.
    const std::function<void()> emit_report = std::move(held_.front());
    held_.pop_front();
    Handle(emit_report);
  }
}

void UploadWorker::Handle(const std::function<void()>& emit_report) {
  // Counted however the handler leaves, so the worker goes on.
  struct Handled {
    UploadWorker* worker;
    ~Handled() {
      {
        const std::lock_guard lock(worker->mutex_);
        ++worker->reports_handled_;
      }
      worker->handled_.notify_all();
    }
  } handled{this};
  emit_report();
}

void UploadWorker::Run() {
  NetworkHooks hooks;
  hooks.cancel = &cancel_;
  if (plan_.trust_server) {
    hooks.trust_server = [this](const CertificateError& problem) {
      // Shared: a cancelled report returns before the window has answered.
      auto trusted = std::make_shared<std::atomic<bool>>(false);
      Report([this, trusted, problem] { *trusted = plan_.trust_server(problem); });
      return trusted->load() && !cancel_;
    };
  }
  FtpSession session(hooks);
  try {
    session.Connect(plan_.account);
  } catch (const CertificateError& e) {
    const QString text = UserText(e);
    if (e.Failure() == CertificateFailure::KeyChanged) {
      Report([this, text] { emit Failed(text); });
    } else {
      Report([this, text] { emit ConnectFailed(text); });
    }
    return;
  } catch (const std::exception& e) {
    const QString text = UserText(e);
    Report([this, text] { emit ConnectFailed(text); });
    return;
  }
  Report([this] { emit Connected(); });

  try {
    if (!plan_.start_folder.empty()) session.ChangeFolder(plan_.start_folder);
    if (!plan_.group_folder.empty()) {
      session.MakeFolder(plan_.group_folder);
      session.ChangeFolder(plan_.group_folder);
    }
    Report([this] { emit FoldersReady(); });

    std::vector<std::filesystem::path> paths;
    paths.reserve(plan_.files.size());
    for (const UploadFile& file : plan_.files) paths.push_back(file.local_path);
    // Every file goes up under its own row's name: the core stores by the local file name,
    // which is the row's file name, since the local path is the row's folder plus that name.
    StoreFiles(session, paths, stop_, [this](std::size_t index, const std::filesystem::path&) {
      const int row = static_cast<int>(index);
      Report([this, row] { emit FileStored(row); });
      // A closing window starts no further file.
      if (cancel_) throw Error(ErrorCode::Network, "FTP upload cancelled");
    });
  } catch (const std::exception& e) {
    session.Quit();
    const QString text = UserText(e);
    Report([this, text] { emit Failed(text); });
    return;
  }
  session.Quit();
  Report([this] { emit Disconnected(); });

  if (!plan_.script_line.empty()) {
    try {
      RequestScripts();
    } catch (const std::exception& e) {
      const QString text = UserText(e);
      Report([this, text] { emit Failed(text); });
    }
  }
}

void UploadWorker::RequestScripts() {
  NetworkHooks hooks;
  hooks.cancel = &cancel_;
  for (const UploadFile& file : plan_.files) {
    if (stop_ || cancel_) return;
    const std::string url = FormatScriptUrl(plan_.script_line, {file.remote_name});
    try {
      // The answer is not looked at: a page that fails or is slow changes nothing.
      HttpGet(url, plan_.script_timeout_ms, hooks);
    } catch (const std::exception&) {
    }
    const QString shown = QString::fromUtf8(url);
    Report([this, shown] { emit ScriptRequested(shown); });
  }
  if (!stop_ && !cancel_) Report([this] { emit ScriptsCompleted(); });
}

}  // namespace brixel
