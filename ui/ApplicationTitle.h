// The application's title: the taskbar's name for it, the main window's caption, the exception box's caption.
#pragma once

namespace kobaltix {

inline constexpr const char* ApplicationTitle = "15パズル Zintaru";

}  // namespace kobaltix
