// Native answers (ad events, policy events, internet checks, share results): any text is decoded or refused, never
// a crash; a text the strict reader takes is a JSON document.
#include "FuzzText.h"
#include "ads/Ad.h"
#include "ads/Internet.h"
#include "ads/NativeJson.h"
#include "ads/Policy.h"
#include "ads/Sharing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  rapidjson::Document doc;
  if (ads::ParseNativeJson(text, doc)) FUZZ_CHECK(!doc.HasParseError());
  ads::continueOnAdEvents(text, false);
  ads::HandlePolicyMessage(text, false);
  ads::HandleInternetMessage(text);
  ads::HandleShareResult(text);
  return 0;
}
