// The "Ophoging" field: a spin field whose text that is no whole number (cleared, a lone
// "-") counts as 0, also once the focus leaves it.
#pragma once

#include <QSpinBox>

namespace brixel {

// A plain QSpinBox puts its previous value back when the focus leaves an unfinished text,
// without a change signal, so the name example (which reads the text) and the run would
// disagree. Here the unfinished text becomes "0" instead, which the spin field then takes as
// its value (with the usual change signals).
class StartNumberSpinBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

  void fixup(QString& input) const override {
    bool ok = false;
    QString number = input;
    if (!prefix().isEmpty() && number.startsWith(prefix())) number.remove(0, prefix().size());
    if (!suffix().isEmpty() && number.endsWith(suffix())) number.chop(suffix().size());
    static_cast<void>(number.trimmed().toInt(&ok));
    if (!ok) input = prefix() + QStringLiteral("0") + suffix();
  }
};

}  // namespace brixel
