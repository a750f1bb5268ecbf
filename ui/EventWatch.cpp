// One kind of event to one object, answered by a function before the object sees it.
#include "EventWatch.h"

#include <utility>

namespace kobaltix {

EventWatch::EventWatch(QObject* watched, QEvent::Type type, QObject* owner,
                       std::function<bool(QObject*, QEvent*)> react)
    : QObject(owner), Type(type), React(std::move(react)) {
  watched->installEventFilter(this);
}

bool EventWatch::eventFilter(QObject* watched, QEvent* event) { return event->type() == Type && React(watched, event); }

}  // namespace kobaltix
