// Everything an application needs, in one include.
#pragma once

#include "brimlo/core/control.h"
#include "brimlo/core/dispatch.h"
#include "brimlo/core/failure.h"
#include "brimlo/controls/button.h"
#include "brimlo/forms/form.h"
#include "brimlo/graphics/color.h"
#include "brimlo/graphics/cursor.h"
#include "brimlo/graphics/font.h"
#include "brimlo/graphics/canvas.h"
#include "brimlo/graphics/bitmap.h"
#include "brimlo/graphics/imagelist.h"
#include "brimlo/lists/pointer_list.h"
#include "brimlo/lists/string_list.h"
#include "brimlo/menus/menu_item.h"
#include "brimlo/menus/popup_menu.h"
#include "brimlo/menus/main_menu.h"
