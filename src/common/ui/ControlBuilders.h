// Small builders for the controls of the main window's pages: every control gets its object
// name, and a control that shows no text of its own an accessible name (a picture-only
// button its hint). Labels get none: their text is what a screen reader says.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/ui/PhotoPreview.h"

namespace brixel {

template <typename W>
W* Named(W* widget, const char* name, const QString& accessible_name) {
  widget->setObjectName(QLatin1String(name));
  widget->setAccessibleName(accessible_name);
  return widget;
}

// A label: only its object name, since its text is its accessible name.
template <typename L>
L* NamedLabel(L* label, const char* name) {
  label->setObjectName(QLatin1String(name));
  return label;
}

inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& icon) {
  auto* button = Named(new QPushButton(caption, parent), name, caption);
  if (!icon.isEmpty()) button->setIcon(QIcon(icon));
  button->setIconSize(QSize(20, 20));
  button->setMinimumHeight(30);
  return button;
}

// A picture-only button: its hint is its tooltip and its accessible name.
inline QToolButton* MakeIconButton(QWidget* parent, const char* name, const QString& hint, const QString& icon) {
  auto* button = Named(new QToolButton(parent), name, hint);
  button->setIcon(QIcon(icon));
  button->setIconSize(QSize(20, 20));
  button->setToolTip(hint);
  button->setAutoRaise(true);
  button->setFixedSize(30, 28);
  return button;
}

inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width) {
  auto* label = NamedLabel(new QLabel(text, parent), name);
  label->setGeometry(x, y, width, 18);
  return label;
}

inline QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, int x, int y) {
  auto* radio = Named(new QRadioButton(caption, parent), name, caption);
  radio->move(x, y);
  radio->adjustSize();
  return radio;
}

inline QFrame* MakeOptionPanel(QWidget* parent, const char* name, const QString& accessible_name, int x, int y, int w,
                               int h) {
  auto* panel = Named(new QFrame(parent), name, accessible_name);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setGeometry(x, y, w, h);
  return panel;
}

inline QAction* MakeAction(QMenu* menu, const char* name, const QString& caption, const QString& icon) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(name));
  if (!icon.isEmpty()) action->setIcon(QIcon(icon));
  return action;
}

// The accessible name of the black strip and of its picture.
inline QString StripName() { return QCoreApplication::translate("brixel::ControlBuilders", "Fotostrook"); }

// A black strip on the left of a page, 185 px wide, with a 185 x 216 picture at its top.
inline QFrame* MakeBlackStrip(QWidget* parent, const char* name, const char* picture_name, const QString& picture,
                              PhotoPreview** picture_control) {
  auto* strip = Named(new QFrame(parent), name, StripName());
  strip->setFixedWidth(185);
  strip->setAutoFillBackground(true);
  QPalette pal = strip->palette();
  pal.setColor(QPalette::Window, Qt::black);
  strip->setPalette(pal);
  auto* layout = new QVBoxLayout(strip);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* image = Named(new PhotoPreview(PhotoPreview::ScaleMode::Stretch, strip), picture_name, StripName());
  image->setFixedSize(185, 216);
  image->SetPicture(QImage(picture));
  image->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(image);
  layout->addStretch(1);
  *picture_control = image;
  return strip;
}

}  // namespace brixel
