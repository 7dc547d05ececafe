/*
 * Checks how a tornado gets its path, travels along it, catches bodies and dies away. A test fills
 * the curve points first and makes the tornado after, because the path is already chosen when
 * MakeTornado returns. Catches are started either by calling Active with a list of bodies or by
 * handing a victim's OnTriggerEnter a contact with the tornado; both end the danger and begin the
 * slowdown. Positions are then read after stepping frames, at a travel speed of 1 unit a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/Rescuer.h"
#include "core/DeathLog.h"
#include "core/G.h"
#include "hazards/HazardsTestSupport.h"
#include "hazards/tornado/Tornado.h"
#include "hazards/tornado/TornadoTemplates.h"
#include "navigation/CurvePointManager.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"

namespace ri {
namespace {

using CP = CurvePointType;

struct TornadoScene : test::HazardScene {
  CurvePointManager* curves = nullptr;
  void SetUp() override {
    HazardScene::SetUp();
    RegisterTornadoTemplates(prefab);
    curves = w.CreateObject("curves")->AddComponent<CurvePointManager>();
    // The manager is shared through this global, so Curve changes the chains without the tornado
    // being handed anything.
    G::curvePoints = curves;
  }
  // Replaces all earlier points; an empty list leaves no chain. SetupPoints comes last, when the
  // whole list is in.
  void Curve(std::initializer_list<std::pair<Vec3, CP>> pts) {
    curves->Clear();
    for (const auto& [p, t] : pts) curves->AddPoint(p, t);
    curves->SetupPoints();
  }
  // The two positions are the trap points that serve as the path when no chain does; dir -1 runs
  // an open chain from its last point to its first.
  Tornado* MakeTornado(const Vec3& pos, const Vec3& pos0, int dir = 1) {
    GameObject* o = CreateTemplateCopy(w, "tornado", gm->parent.Get());
    auto* t = o->GetComponent<Tornado>();
    TrapJata j;
    j.pos = Vector3Ser(pos);
    j.pos0 = Vector3Ser(pos0);
    j.tornadoDir = dir;
    t->SetJata(j);
    return t;
  }
  Rigidbody* Crate(const Vec3& at) {
    GameObject* o = w.CreateObject("crate");
    o->SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize(Vec3(0.3f));
    return o->AddComponent<Rigidbody>();
  }
};

TEST_F(TornadoScene, ItsPathIsTheNearestChainOrElseItsTwoTrapPoints) {
  const Vec3 a{0, 0, 0}, b{6, 0, 0};
  // The line runs 3 units beside the trap points, so the anchors tell which of the two sources was
  // used.
  const std::vector<Vec3> line = {{0, 0, 3}, {2, 0, 3}, {4, 0, 3}, {6, 0, 3}};
  const struct {
    const char* name;
    int chain;  // 0 none, 1 open line, 2 closed square, 3 a lone point
    int dir;
    std::vector<Vec3> anchors;
    bool closed;
  } kCases[] = {
      {"no chain: the trap points", 0, 1, {a, b}, false},
      {"an open chain end to end", 1, 1, line, false},
      {"an open chain reversed", 1, -1, {line[3], line[2], line[1], line[0]}, false},
      {"a closed chain loops", 2, 1, {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}}, true},
      {"a lone point keeps the trap points", 3, 1, {a, b}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    switch (c.chain) {
      case 0: Curve({}); break;
      case 1: Curve({{line[0], CP::end}, {line[1], CP::normal}, {line[2], CP::normal}, {line[3], CP::end}}); break;
      case 2: Curve({{{0, 0, 0}, CP::normal}, {{0, 0, 4}, CP::normal}, {{4, 0, 4}, CP::normal}, {{4, 0, 0}, CP::normal}}); break;
      default: Curve({{{1, 0, 1}, CP::normal}}); break;
    }
    Tornado* t = MakeTornado(a, b, c.dir);
    EXPECT_EQ(t->path.IsClosed(), c.closed);
    if (c.closed) {
      // A loop starts at the point nearest the trap point and goes either way round.
      ASSERT_EQ(t->path.AnchorCount(), 4);
      // Neither the starting corner nor the direction is fixed, so each corner is searched for.
      // With exactly four anchors and four distinct corners, none can be missing or doubled.
      for (const Vec3& p : c.anchors) {
        bool found = false;
        for (const Vec3& q : t->path.Anchors()) found = found || glm::distance(p, q) < 1e-4f;
        EXPECT_TRUE(found);
      }
    } else {
      // Here the order counts, as it is what tells dir 1 from dir -1. The size is asserted first
      // so that the index stays in range.
      ASSERT_EQ(t->path.Anchors().size(), c.anchors.size());
      for (size_t i = 0; i < c.anchors.size(); ++i) EXPECT_NEAR(glm::distance(t->path.Anchor(int(i)), c.anchors[i]), 0, 1e-4f);
    }
    w.Destroy(&t->Object());
    Frames(1);
  }
}

TEST_F(TornadoScene, AnOpenPathGoesBackAndForthAndAClosedOneGoesRound) {
  Tornado* open = MakeTornado({0, 0, 0}, {2, 0, 0});
  Frames(1);
  Seconds(1.0f);
  EXPECT_NEAR(open->Object().Position().x, 1.0f, 0.05f);
  // After 3 s it has covered 3 units on a path of 2: out to x 2 and 1 back, so x is 1 again.
  // Stopping at the far end would leave it at 2.
  Seconds(2.0f);  // past the far end and back
  EXPECT_NEAR(open->Object().Position().x, 1.0f, 0.05f);
  EXPECT_EQ(open->Object().Position().y, 0.0f);

  Curve({{{0, 0, 0}, CP::normal}, {{0, 0, 4}, CP::normal}, {{4, 0, 4}, CP::normal}, {{4, 0, 0}, CP::normal}});
  Tornado* loop = MakeTornado({0, 0, 0}, {9, 0, 9});
  Frames(1);
  // Asked of the path and not taken as the square's 16, since a Bezier path need not run straight
  // between its anchors.
  const float len = loop->path.Length();
  Seconds(len);  // once round at 1 unit a second: back where it began
  EXPECT_LT(glm::distance(loop->Object().Position(), Vec3(0)), 0.1f);
  // Being near the start would also fit a tornado that never moved; the distance travelled rules
  // that out.
  EXPECT_GT(loop->moveDis, len * 0.98f);
}

TEST_F(TornadoScene, AfterTheCatchItSlowsToAStopAndShrinksAwayAndItsPullNeverTurnsOutward) {
  Tornado* t = MakeTornado({0, 0, 0}, {20, 0, 0});
  Frames(1);
  Rigidbody* crate = Crate({1, 0.3f, 0});
  std::vector<Rigidbody*> bodies = {crate};
  t->Active(bodies);
  EXPECT_FALSE(t->isDanger);
  EXPECT_EQ(t->StateName(), "caught");
  GameObject* model = t->model.Get();
  ASSERT_NE(model, nullptr);
  const struct {
    float at;        // seconds after the catch
    bool moving;     // still travelling
    float scale;     // the funnel's scale
  } kCases[] = {{0.3f, true, 1}, {0.6f, true, 1}, {0.7f, false, 0.95f}, {1.0f, false, 0.5f}, {1.4f, false, 0}, {3.0f, false, 0}};
  float elapsed = 0;
  float lastDis = t->moveDis;
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.at);
    // Half a frame of slack keeps rounding in the summed time from adding or dropping a step.
    while (elapsed + 0.5f * test::kFrame < c.at) {
      Frames(1);
      elapsed += test::kFrame;
      // A force below zero would push the bodies away from the funnel, so it is checked on every
      // frame on the way to each row's time.
      EXPECT_GE(t->tornadoForce, 0.0f);
    }
    const float before = t->moveDis;
    // Movement is judged over this single frame, so the scale is read one frame late, which its
    // tolerance has to cover.
    Frames(1);
    elapsed += test::kFrame;
    EXPECT_EQ(t->moveDis > before, c.moving);
    EXPECT_NEAR(model->LocalScale().x, c.scale, 0.06f);
    EXPECT_GE(t->moveDis, lastDis);
    lastDis = t->moveDis;
  }
  EXPECT_EQ(t->tornadoForce, 0.0f);
  EXPECT_LT(t->moveDis, 0.67f);  // it went no farther than 2/3 s of travel at half speed on average
}

TEST_F(TornadoScene, ThePullPointsInwardTurnedAndUpAndSkipsABodyAtTheCentre) {
  const struct {
    Vec3 body;
    bool pulled;
  } kCases[] = {{{2, 5, 0}, true}, {{0, 1, -3}, true}, {{0, 3, 0}, false}, {{0, 0, 0}, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body.x + c.body.z);
    // Starts at a length of about 12, so a direction left unwritten fails the unit length check.
    Vec3 d(7);
    EXPECT_EQ(Tornado::PullDirection(Vec3(0), c.body, d), c.pulled);
    if (!c.pulled) continue;
    EXPECT_FALSE(std::isnan(d.x));
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
    Vec3 in = -c.body;
    in.y = 0;
    in = glm::normalize(in);
    Vec3 flat(d.x, 0, d.z);
    // Height ignored; 2 parts inward to 1 up, 30 degrees off the line to the centre.
    EXPECT_NEAR(d.y, 1.0f / std::sqrt(5.0f), 1e-4f);
    // The flat part of a unit vector with 2 parts inward to 1 up is 2 / sqrt(5), about 0.894 long;
    // it is normalized so that the dot product is the cosine alone.
    EXPECT_NEAR(glm::dot(glm::normalize(flat), in), std::cos(30.0f * kDeg2Rad), 1e-4f);
  }
}

TEST_F(TornadoScene, TheRecordKeepsAClosedPathAndItsPlaceAndAOneAnchorRecordGetsTheDefault) {
  Tornado* t = MakeTornado({0, 0, 0}, {1, 0, 0});
  t->path = BezierPath({{0, 0, 0}, {3, 0, 0}, {0, 0, 3}}, true);
  // Anchors are relative to this object: after loading, Anchor(1) still reads (3, 0, 0), while the
  // tornado starts at (1, 0, 2), the first anchor plus this offset.
  t->pathObj->SetPosition({1, 0, 2});
  const JsonRecord rec = t->ToJson();
  // Made at another place with an open path, so what matches afterwards came from the record.
  Tornado* u = MakeTornado({5, 0, 5}, {6, 0, 5});
  u->FromJson(rec);
  EXPECT_TRUE(u->path.IsClosed());
  ASSERT_EQ(u->path.AnchorCount(), 3);
  EXPECT_NEAR(glm::distance(u->path.Anchor(1), Vec3(3, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(u->pathObj->Position(), Vec3(1, 0, 2)), 0, 1e-5f);
  Frames(1);
  EXPECT_NEAR(glm::distance(u->Object().Position(), Vec3(1, 0, 2)), 0, 0.02f);  // one frame along from its first anchor

  GimicJson one = std::get<GimicJson>(rec);
  // The extension is read out as a separate value, so the changed copy has to be stored back
  // before loading.
  TornadoJson tj = one.GetExtends<TornadoJson>();
  tj.bezier = BezierPath({{4, 0, 4}}, false).ToJson();
  one.SetExtends(tj);
  u->FromJson(JsonRecord(one));
  EXPECT_EQ(u->path.AnchorCount(), 2);
  EXPECT_FALSE(u->path.IsClosed());
  EXPECT_NEAR(glm::distance(u->path.Anchor(0) + u->path.Anchor(1), Vec3(0)), 0, 1e-4f);  // around the origin
}

TEST_F(TornadoScene, ADangerousTornadoTakesTheTeamOnceAndABeastPassesAnActiveOne) {
  DeathLog::Clear();
  // A path of a thousandth of a unit all but pins the tornado in place while the contacts are
  // made.
  Tornado* t = MakeTornado({0, 0, 0}, {0.001f, 0, 0});
  auto* r = CopyOf<Rescuer>("rescuer", {0.3f, 0, 0});
  Beast* b = MakeBeast({-0.3f, 0, 0});
  b->agent->canFindPath = false;
  Frames(2);
  r->OnTriggerEnter(Touching(&t->Object()));
  EXPECT_TRUE(r->isDead);
  EXPECT_TRUE(level->isGameLose);
  EXPECT_TRUE(t->isActive);
  ASSERT_EQ(t->rigidsInTornado.size(), 1u);  // a lone rescuer: its own body
  EXPECT_EQ(t->rigidsInTornado[0].Get(), r->rigid.Get());
  // The order matters: the rescuer's touch has already ended the danger, so the beast's touch
  // neither kills nor adds to the log.
  b->OnTriggerEnter(Touching(&t->Object()));
  EXPECT_FALSE(b->isDead());
  ASSERT_EQ(DeathLog::Entries().size(), 1u);
  EXPECT_EQ(DeathLog::Entries()[0].killer, "tornado");
  Json entry = Json::object();
  t->ReportFields(entry);
  EXPECT_EQ(entry["caught"], 1);
}

TEST_F(TornadoScene, ABeastTouchingADangerousTornadoIsCarriedAndLiftedOff) {
  Tornado* t = MakeTornado({0, 0, 0}, {0.001f, 0, 0});
  Beast* b = MakeBeast({0.5f, 0, 0});
  b->agent->canFindPath = false;
  Frames(2);
  b->OnTriggerEnter(Touching(&t->Object()));
  EXPECT_TRUE(b->isDead());
  ASSERT_EQ(t->rigidsInTornado.size(), 1u);
  EXPECT_EQ(t->rigidsInTornado[0].Get(), b->rigid.Get());
  // Taken after the catch, so the rise measured is the lift alone.
  const float y0 = b->Object().Position().y;
  Seconds(0.5f);
  EXPECT_GT(b->Object().Position().y, y0 + 0.2f);
  // Destroyed while carried: it reads as none and the tornado goes on.
  w.Destroy(&b->Object());
  // The entry stays in the list and its reference turns null, so code walking the carried bodies
  // has to expect empty ones.
  Frames(3);
  EXPECT_EQ(t->rigidsInTornado[0].Get(), nullptr);
}

}  // namespace
}  // namespace ri
