// Step 2's "Resultaat" panel: what the options make of one photo (its size in pixels and
// in kB, and a small picture of the file as it would be written), worked out on a worker
// thread whenever the options change.
#pragma once

#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "imaging/ResizeImage.h"
#include "imaging/encode/OutputEncoder.h"
#include "imaging/metadata/MetadataPolicy.h"
#include "settings/SizeProfiles.h"

class QLabel;

namespace brixel {

class PhotoPreview;

// What one estimate is made of: the photo and the options as step 2 shows them.
struct EstimateRequest {
  QString photo_path;  // empty: there is no photo to show a result of
  SizeProfile profile;
  OverlayOptions overlay;  // stamped when add_logo or add_text is set
  MetadataPolicy metadata = MetadataPolicy::NoLocation;
};

// What came of it.
struct EstimateOutcome {
  bool ok = false;
  EncodeReport report;  // ok only: the written picture's size, bytes and budget
  QImage picture;       // ok only: the encoded file decoded again, at most kPictureSide
};

// Converts the photo as a run would (one decode, fitted, stamped, encoded with its budget)
// on the fast decode path, and decodes the encoded file again for the picture. Blocking;
// meant for a worker thread. A photo or option the run would fail on gives !ok.
EstimateOutcome ComputeEstimate(const EstimateRequest& request);

class ResultEstimate : public QFrame {
  Q_OBJECT

 public:
  using Compute = std::function<EstimateOutcome(const EstimateRequest&)>;

  // The longer side of the picture kept of a result.
  static constexpr int kPictureSide = 320;
  // Options that change in a row (a typed number, a dragged slider) start one estimate,
  // this long after the last change.
  static constexpr int kSettleMs = 250;

  // `compute` works out one estimate on a worker thread (ComputeEstimate when empty).
  explicit ResultEstimate(QWidget* parent, Compute compute = {});
  ~ResultEstimate() override;

  // Asks for the estimate of `request`; it replaces every earlier request. The newest
  // request is started once the options have settled and the panel shows, one estimate
  // at a time; the result of an earlier one is never shown once a newer one was asked for.
  void Request(EstimateRequest request);

  QString Text() const;
  const QImage& Picture() const;
  // A request has not been shown yet.
  bool IsWorking() const { return waiting_.has_value() || running_; }

 signals:
  // The newest request's outcome is shown.
  void Shown();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void StartWaiting();
  void Show(const EstimateOutcome& outcome, const EstimateRequest& request);

  Compute compute_;
  QLabel* text_label_ = nullptr;
  PhotoPreview* picture_ = nullptr;
  QTimer settle_timer_;
  std::optional<EstimateRequest> waiting_;  // the newest request, not started yet
  bool running_ = false;                    // an estimate runs on the long-task pool
  quint64 generation_ = 0;                  // counts requests; a result of an older one is dropped
};

}  // namespace brixel
