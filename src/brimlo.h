// Everything an application needs, in one include.
#pragma once

#include "core/control.h"
#include "core/dispatch.h"
#include "core/button.h"
#include "forms/form.h"
#include "graphics/color.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "graphics/canvas.h"
#include "graphics/bitmap.h"
#include "graphics/imagelist.h"
#include "lists/pointer_list.h"
#include "lists/string_list.h"
#include "menus/menu_item.h"
#include "menus/popup_menu.h"
#include "menus/main_menu.h"
