// The network part of the FTP upload, run on a worker thread and reported to the window step by step.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "delivery/FtpSession.h"

namespace brixel {

struct UploadFile {
  std::filesystem::path local_path;
  std::string remote_name;  // the result row's caption, for the website's script
};

// Everything the upload needs, decided by the window before it starts.
struct UploadPlan {
  FtpAccount account;
  std::string start_folder;  // changed into first unless empty (the window leaves out a blank one)
  std::string group_folder;  // made and changed into unless empty (custom mode, new group)
  std::vector<UploadFile> files;
  std::string script_line;   // per-photo address template; empty: no per-photo requests
  int script_timeout_ms = 2000;
  // Asked in the window's thread when the server's certificate fails the check with a key
  // that could be trusted (typically AskToTrustServer, which also stores the pin); true
  // connects once more with that key pinned. Empty: never asked.
  std::function<bool(const CertificateError&)> trust_server;
};

// Connects, changes into the start folder (and a new group folder), stores every file,
// quits, then requests the per-photo script address for each file. `stop` is tested before
// every file and every address; the file or request in progress always completes.
//
// Each step is reported by a signal in the window's thread, and the worker waits until the
// window has handled that report before it goes on. So what the window shows is never behind
// the transfer, and a stop pressed while the window shows a step takes effect before the
// next file or address, as it would in a loop that processes window messages between items.
//
// While a modal window or question is open (the hold test answers true), the window keeps
// the reports back instead of handling them: the worker then waits before its next file or
// address and the end is not reported, as a loop beneath a modal window would wait for it.
// ReleaseHeld hands them on once the window has closed.
class UploadWorker : public QObject {
  Q_OBJECT

 public:
  // `stop` must outlive the worker.
  UploadWorker(UploadPlan plan, const std::atomic<bool>& stop, QObject* parent = nullptr);
  ~UploadWorker() override;  // breaks off a transfer still under way and waits for the thread

  void Start();
  // Breaks off the network call in progress (a hard stop, for a closing window) and stops
  // waiting for the window.
  void Cancel();
  // Blocks until the worker thread has ended.
  void Wait();
  // Asked in the window's thread before each report and before Finished.
  void SetHold(std::function<bool()> hold) { hold_ = std::move(hold); }
  // Handles the reports kept back, in order, unless the hold still applies.
  void ReleaseHeld();

 signals:
  void Connected();
  void ConnectFailed(const QString& text);
  void FoldersReady();
  void FileStored(int index);
  void Disconnected();
  void ScriptRequested(const QString& url);
  void ScriptsCompleted();
  // After a successful login: a refused command, an unreadable file or an unusable address
  // template ended the upload. The connection has been closed. Also before the login when
  // the key of a trusted server has changed: that is no matter of wrong account data.
  void Failed(const QString& text);
  // The last signal: the worker thread has ended.
  void Finished();

 private:
  void Run();
  void RequestScripts();
  // Runs `emit_report` in the window's thread and waits until it has returned.
  void Report(std::function<void()> emit_report);
  // In the window's thread: handles `emit_report` now, or keeps it back while held.
  void Deliver(std::function<void()> emit_report);
  void Handle(const std::function<void()>& emit_report);

  UploadPlan plan_;
  const std::atomic<bool>& stop_;
  std::atomic<bool> cancel_{false};
  QFutureWatcher<void> watcher_;

  std::mutex mutex_;
  std::condition_variable handled_;
  unsigned long long reports_handled_ = 0;

  // Only touched in the window's thread.
  std::function<bool()> hold_;
  std::deque<std::function<void()>> held_;
};

}  // namespace brixel
