#include "platform/components/ComponentList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

struct Item : Component {
  std::string name;
};

std::vector<std::string> Names(ComponentList<Item>& list) {
  std::vector<std::string> out;
  list.ForEach([&](Item& i) { out.push_back(i.name); });
  return out;
}

TEST(ComponentList, KeepsRegistrationOrderThroughRemovalsReAddsAndWalks) {
  World w;
  std::vector<Item*> items;
  for (const char* n : {"a", "b", "c", "d"}) {
    items.push_back(w.CreateObject(n)->AddComponent<Item>());
    items.back()->name = n;
  }
  ComponentList<Item> list;
  for (Item* i : items) list.Add(i);
  list.Add(items[2]);  // twice: listed once
  EXPECT_EQ(list.Count(), 4u);

  // Removed during a walk: the walk skips it, the rest keep their order.
  std::vector<std::string> seen;
  list.ForEach([&](Item& i) {
    seen.push_back(i.name);
    if (i.name == "a") list.Remove(items[2]);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "d"}));
  list.Remove(items[2]);  // already gone: nothing happens
  list.Remove(items[0]);
  list.Add(items[2]);  // back, at the end
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "d", "c"}));
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.First(), items[1]);

  // A component destroyed and another made in its slot is a new entry.
  list.Remove(items[3]);
  w.Destroy(items[3]);
  w.RunFrame(1.0f / 60.0f);
  Item* e = w.CreateObject("e")->AddComponent<Item>();
  e->name = "e";
  list.Add(e);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "c", "e"}));
}

}  // namespace
}  // namespace ri
