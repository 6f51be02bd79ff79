// Step 2's "Resultaat" panel: the estimate is worked out on the long-task pool, one at a
// time, and only the newest request's outcome reaches the panel.
#include "conversion/ui/ResultEstimate.h"

#include <QFile>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <utility>

#include "common/Color.h"
#include "common/ui/ControlBuilders.h"
#include "common/ui/ImageScaling.h"
#include "common/ui/LongTaskPool.h"
#include "common/ui/PhotoPreview.h"
#include "conversion/OutputNaming.h"
#include "imaging/ConvertPhoto.h"
#include "imaging/ImageDecoder.h"

namespace brixel {

namespace {

// A box side from its field's text as a run reads it: anything but a whole number is 0.
int BoxSide(const std::string& text) { return ParseWholeNumber(NormalizeNumberText(text)).value_or(0); }

// Whole kB, rounded to the nearest (the size is an estimate), at least 1.
qulonglong RoundedKb(std::uint64_t bytes) { return std::max<qulonglong>(1, (bytes + 512) / 1024); }

// Whole kB rounded up, as a budget is counted: a file over it never reads as within it.
qulonglong BudgetKb(std::uint64_t bytes) { return (bytes + 1023) / 1024; }

}  // namespace

EstimateOutcome ComputeEstimate(const EstimateRequest& request) {
  EstimateOutcome outcome;
  try {
    const std::vector<std::uint8_t> source =
        ReadFileBytes(std::filesystem::path(QFile::encodeName(request.photo_path).toStdString()));
    OutputSpec spec;
    spec.width = BoxSide(request.profile.width);
    spec.height = BoxSide(request.profile.height);
    spec.color = ColorFromText(request.profile.background_color);
    spec.never_enlarge = request.profile.never_enlarge;
    spec.encoding = {request.profile.format, request.profile.quality, request.profile.MaxBytes()};
    // The fast decode path: shrink-on-load, then the exact steps of a run. The pixels
    // differ from an exact run's by less than the encoder's own rounding.
    const SourceHandling handling{.apply_orientation = true, .metadata = request.metadata, .fast_resize = true};
    const bool stamps = request.overlay.add_logo || request.overlay.add_text;
    std::vector<EncodedOutput> encoded = ConvertPhotoBytes(source, {spec}, stamps ? &request.overlay : nullptr, handling);
    outcome.report = encoded.front().report;
    outcome.picture = ReducedPictureOfBytes(encoded.front().bytes, QSize(ResultEstimate::kPictureSide, ResultEstimate::kPictureSide));
    outcome.ok = true;
  } catch (const std::exception&) {
    // The panel says the result cannot be made; the run reports why, photo by photo.
    outcome = EstimateOutcome();
  }
  return outcome;
}

ResultEstimate::ResultEstimate(QWidget* parent, Compute compute)
    : QFrame(parent), compute_(compute ? std::move(compute) : Compute(&ComputeEstimate)) {
  setObjectName(QStringLiteral("panelResultaat"));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(8);
  picture_ = Named(new PhotoPreview(PhotoPreview::ScaleMode::Fit, this), "imgResultaat", tr("Voorbeeld van het resultaat"));
  // A small picture: three lines of text high, in the shape of a landscape photo.
  const int line = fontMetrics().height();
  picture_->setFixedSize(line * 4, line * 3);
  layout->addWidget(picture_);
  text_label_ = NamedLabel(new QLabel(tr("Resultaat:"), this), "lblResultaat");
  text_label_->setWordWrap(true);
  text_label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(text_label_, 1);

  settle_timer_.setSingleShot(true);
  settle_timer_.setInterval(kSettleMs);
  connect(&settle_timer_, &QTimer::timeout, this, [this] { StartWaiting(); });
}

ResultEstimate::~ResultEstimate() = default;

QString ResultEstimate::Text() const { return text_label_->text(); }

const QImage& ResultEstimate::Picture() const { return picture_->Picture(); }

void ResultEstimate::Request(EstimateRequest request) {
  ++generation_;
  waiting_ = std::move(request);
  settle_timer_.start();
}

void ResultEstimate::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // A request made while the page was hidden starts now.
  if (waiting_ && !settle_timer_.isActive()) StartWaiting();
}

void ResultEstimate::StartWaiting() {
  // One estimate at a time (each keeps a core busy); a hidden panel waits until it shows.
  if (!waiting_ || running_ || !isVisible()) return;
  EstimateRequest request = std::move(*waiting_);
  waiting_.reset();
  if (request.photo_path.isEmpty()) {
    Show(EstimateOutcome(), request);
    return;
  }
  running_ = true;
  const quint64 generation = generation_;
  auto* watcher = new QFutureWatcher<EstimateOutcome>(this);
  connect(watcher, &QFutureWatcher<EstimateOutcome>::finished, this, [this, watcher, generation, request] {
    const EstimateOutcome outcome = watcher->result();
    watcher->deleteLater();
    running_ = false;
    // A newer request came meanwhile: this outcome is out of date, the newer one starts.
    if (generation != generation_) {
      if (!settle_timer_.isActive()) StartWaiting();
      return;
    }
    Show(outcome, request);
  });
  watcher->setFuture(QtConcurrent::run(&LongTaskPool(), [compute = compute_, request] { return compute(request); }));
}

void ResultEstimate::Show(const EstimateOutcome& outcome, const EstimateRequest& request) {
  if (request.photo_path.isEmpty()) {
    text_label_->setText(tr("Resultaat: geen foto geselecteerd"));
    picture_->Clear();
  } else if (!outcome.ok) {
    text_label_->setText(tr("Resultaat: deze foto kan met deze instellingen niet worden gemaakt"));
    picture_->Clear();
  } else {
    const EncodeReport& report = outcome.report;
    QString text = tr("Resultaat: %1 x %2, ongeveer %3 kB")
                       .arg(report.width)
                       .arg(report.height)
                       .arg(RoundedKb(report.bytes));
    if (!report.BudgetMet()) text += QLatin1Char('\n') + tr("past niet in %1 kB").arg(BudgetKb(report.max_bytes));
    text_label_->setText(text);
    picture_->SetPicture(outcome.picture);
  }
  emit Shown();
}

}  // namespace brixel
