#pragma once
// One rescuer of the rescue team: the leader (`rescuer0`) or the follower
// (`rescuer1`). It shows one of 18 skins, walks with the animation
// parameters of its procedural rig, bends its arms to the stretcher's grips
// after the animation, reacts to the contacts of the rescuer contact table
// and, when it dies, frees its body to fall and tumble under physics.
//
// The team's movement lives elsewhere; a rescuer only poses, reacts and
// dies. Pair two rescuers with a stretcher through Stretcher::Attach.
#include <array>
#include <span>
#include <vector>

#include "actors/RescuerModel.h"
#include "platform/scene/GameObject.h"

namespace ri {

class Animator;
class Collider;
class MeshRenderer;
class Material;
class Rigidbody;
class Stretcher;

class Rescuer : public Component {
 public:
  static constexpr int SKIN_COUNT = kRescuerSkinCount;
  // Final walk speed of a rescuer killed by a contact.
  static constexpr float kKillWalkSpeed = 0.5f;
  // Seconds after Restart at which the body's velocity and spin are zeroed.
  static constexpr float kRestartSettleTime = 0.2f;
  // Colour of every material of a burnt rescuer.
  static constexpr Vec4 kBurntColor{0.2f, 0.2f, 0.2f, 1.0f};

  // The colour state of one skin: its parts' materials (this rescuer's own
  // copies) and the colour each wears in that skin.
  struct RendererMatPair {
    std::vector<Material*> materials;
    std::vector<Vec4> originColors;
    void SetColor(const Vec4& c);
    void ResetColor();
  };

  struct Bones {
    ObjRef spin, upperArmL, lowerArmL, upperArmR, lowerArmR;  // any may be none
  };

  // ---- set when paired (Stretcher::Attach) ----
  bool isLeader = false;
  Ref<Rescuer> leader;         // for the follower: the leader
  Ref<Stretcher> stretcher;    // the stretcher it carries
  ObjRef stretcherL, stretcherR;  // grips of its left and right hand

  // ---- parts (set by the template) ----
  Ref<Animator> anim;
  Ref<Collider> coll;
  Ref<Rigidbody> rigid;
  Bones bones;
  ObjRef model;
  ObjRef exclamation, charm, bodyFire;
  std::array<ObjRef, SKIN_COUNT> skins;
  std::vector<RescuerPart> bodyParts;  // rig parts the skins paint

  // ---- state ----
  bool isDead = false;
  std::string_view deathCause;  // set at death (static texts only)
  int currSkinIdx = -1;
  // The skin tables, built by the first SetSkin.
  std::vector<RendererMatPair> rendererMatPairs;
  int currRendererMatPair = -1;

  // Shows skin `skinIdx` (clamped to 0..17) and hides the other 17, puts
  // the skin's own colours back (clearing a burnt look) and takes the
  // animator from the model.
  void SetSkin(int skinIdx);
  // Level start: body frozen and solid, alive, effects hidden, the player's
  // rescuer skin; velocity and spin zeroed 0.2 s later.
  void Restart();
  // Dies once: the leader's walk animation (its own when it leads) gets
  // `finalWalkSpeed` and the body is freed to fall and tumble. Later calls
  // change nothing. `cause` names what killed it (a contact's tag, "fall");
  // empty: killed with the lost level.
  void Dead(float finalWalkSpeed, std::string_view cause = {});
  // "Speed_f" 0 and playback 1 below 0.1; else "Speed_f" 1 and playback
  // max(1, speed). 0 stands, 1 walks, 2 walks back, 0.5 charmed.
  void SetMoveAnimSpeed(float speed);
  // The upper body's pivot (its own position without a `spin` bone).
  Vec3 GetSpinPos() const;
  // The player's skin choice (Record.rescuerSkin), 0 without a record.
  static int PlayerSkin();
  // Takes its two grips from a stretcher (leader: the front pair).
  void TakeGrips(const Stretcher& s);
  // Turns the arm bones toward the grips (after the animation).
  void BendArmsToGrips();

  // ---- contact results (used by the contact table) ----
  // Dead(0.5), the level lost with the stretcher, then one velocity change
  // on this body at `from`: ((self - from) normalised x side + up x upWeight)
  // x strength. A push from this very point is skipped.
  void Kill(const Vec3& from, float side, float upWeight, float strength);
  // Dead(0.5) and the level lost, without a push.
  void KillWithoutPush();
  // A copy of the "biteSmoke" template midway between this rescuer and `other`.
  void BiteSmoke(const GameObject& other) const;
  // Upward blast (up x 500, range 3) at `pos` on both rescuers and the stretcher.
  void Blast(const Vec3& pos) const;
  // The burnt look: every material dark grey, the body fire shown.
  void Burn();
  // The bodies a blast or a hazard takes: leader, follower and stretcher
  // when paired, else this rescuer's own.
  void TeamBodies(std::vector<Rigidbody*>& out) const;

  std::string_view TypeName() const override { return "Rescuer"; }

  void OnCollisionEnter(const Contact& c) override;
  void OnCollisionStay(const Contact& c) override;
  void OnTriggerEnter(const Contact& c) override;
  void OnTriggerStay(const Contact& c) override;
  void OnTriggerExit(const Contact& c) override;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void BuildSkinTables();
  Task SettleAfterRestart();
};

// Adds force x (1 - d / range) at `pos` to every body closer than `range`
// to it (d its distance), as a continuous force for the next step.
void AddDeadForce(std::span<Rigidbody* const> bodies, const Vec3& force, const Vec3& pos, float range);

}  // namespace ri
