// Marker for the things a level map places and looks for (figures among them). No operations.
#pragma once

class IMapObject {
 public:
  virtual ~IMapObject() = default;
};
