// The rich-text markup of labels (colour, size, bold and sprite tags).
#include "fuzz/FuzzSupport.h"
#include "platform/render/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto text = tk::RichText::Parse(fuzz::Bytes(data, size));
  (void)text.PlainText();
  return 0;
}
