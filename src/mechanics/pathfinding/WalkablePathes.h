// The root of a waypoint graph: collects every WalkWayPoint below it when it is created and
// answers which one is nearest. Static `Instance`: the last one created, cleared when it goes.
// It is also the way-point network decorative soldiers stroll along (IWayPointNetwork).
#pragma once
#include <vector>

#include "battle/IWayPointNetwork.h"
#include "mechanics/pathfinding/WalkWayPoint.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

class WalkablePathes : public tk::Component {
  TK_COMPONENT(WalkablePathes, tk::Component)
 public:
  static WalkablePathes* Instance;

  std::vector<tk::Ref<WalkWayPoint>> wps;  // every waypoint below, in tree order

  // The waypoint whose local position is nearest `pos` (the first of equals; only those nearer
  // than 99999 count), or null.
  WalkWayPoint* FindNearest(tk::Vec2 pos) const;


  void Awake() override;
  void OnDestroy() override;
  ~WalkablePathes() override;

 private:
  // The soldiers' view of this graph: way points named by their objects.
  class Network : public IWayPointNetwork {
   public:
    explicit Network(WalkablePathes& owner) : owner_(owner) {}
    tk::GameObject* FindNearest(tk::Vec2 pos) override;
    tk::GameObject* GetNext(tk::GameObject* wayPoint, int dir) override;
    tk::Vec2 GetPos(tk::GameObject* wayPoint) override;

   private:
    WalkablePathes& owner_;
  };
  Network network_{*this};
};
