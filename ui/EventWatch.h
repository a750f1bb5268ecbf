// One kind of event to one object, answered by a function before the object sees it: a job of the window's in
// its own place, where a widget or window of Qt's own gets no virtual handler for it.
#pragma once

#include <functional>

#include <QEvent>
#include <QObject>

namespace kobaltix {

// Calls React with each event of Type that Watched receives, before Watched handles it; React returns true to
// consume the event. Owner (the watch's parent) bounds its life: React may use Owner until the watch goes.
class EventWatch : public QObject {
 public:
  EventWatch(QObject* watched, QEvent::Type type, QObject* owner, std::function<bool(QObject*, QEvent*)> react);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QEvent::Type Type;
  std::function<bool(QObject*, QEvent*)> React;
};

}  // namespace kobaltix
