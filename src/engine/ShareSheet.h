// The platform's share sheet: a text and a picture handed to whatever the desktop offers.
//
//   OpenShareSheet(engine, request)   records the request; in a window the text goes to the
//                                     clipboard and the picture is opened through the address
//                                     opener (OpenLocalFile: an absolute path to an existing file)
//   ShareRecords(engine)              every request handed over in this engine, in order
#pragma once

#include <string>
#include <vector>

namespace engine {

class Engine;

struct ShareRequest {
  std::string text;
  std::string path;     // the picture, an absolute local path
  std::string address;  // empty: none
  std::string subject;
  std::string type = "image/png";
  bool chooser = true;
  std::string chooserTitle;
};

bool OpenShareSheet(Engine& engine, const ShareRequest& request);
std::vector<ShareRequest> ShareRecords(Engine& engine);

}  // namespace engine
