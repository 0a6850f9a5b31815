// Text alignment by name in scene files ("Left", "Center", "Right").
#pragma once
#include "platform/core/FieldCodec.h"
#include "platform/render/TextStyle.h"

TK_ENUM(tk::TextAlign, "Left", "Center", "Right")
