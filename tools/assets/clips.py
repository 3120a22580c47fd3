"""Every clip the game plays, keyframed by hand, and the one table of their lengths.

Clip lengths are game-design numbers: combo windows, busy times, contact times and knock-down times
are fractions of them. The kicks hold their impact pose from early on (about 12-16 % of the clip,
where the finisher and the ultimate land under slow motion) until the trick and combo contacts
(about 42-50 %).

Poses give, per bone, a rotation in degrees about the armature axes X (the figure's left), Y (its
back) and Z (up), relative to the parent bone. For a figure facing -Y:
  spine/head X+ leans or nods forward, Z+ turns toward the figure's left;
  arm X- raises the arm forward; left arm Y- / right arm Y+ lifts it sideways;
  forearm X- bends the elbow (then left Z- / right Z+ brings the hand in front of the body);
  up leg X- swings the leg forward; leg X+ bends the knee;
  foot X+ points the toes down.
"Hips" may also carry "pos": an offset in metres (x, y, z) of the whole body. The guard turns the
hips by 10 degrees, so a full turn that starts and ends in the guard ends at 370.
"""

FPS = 30

# name: (frames, loops). Length in seconds = frames / FPS. The combo contacts sit at 0.45 s (punch),
# 0.40 s (haken) and 0.50 s (tritt); the knock-down plays "tod" at 1.3x and lies from 0.85 of it.
TABLE = {
    "idle": (60, True), "run": (20, True),
    "punch": (30, False), "haken": (30, False), "tritt": (36, False),
    "hit": (18, False), "block": (24, False), "rolle": (21, False), "tod": (48, False),
    "wirbeltritt": (30, False), "sprungtritt": (30, False),
    "aufwaerts": (27, False), "knie": (27, False), "kopfstoss": (24, False),
    # standing kinds
    "ruhig": (72, True), "reden": (60, True), "plaudern": (72, True), "rauchen": (90, True),
    "simsen": (60, True), "telefonieren": (72, True), "streiten": (48, True), "gitarre": (30, True),
    "betrunken": (90, True), "klatschen": (20, True), "umsehen": (90, True), "nervoes": (40, True),
    "zeigen": (60, True), "kopfschuetteln": (40, True), "jubeln": (30, True), "schreien": (40, True),
    "winken": (40, True), "anlehnen": (90, True),
    # moving kinds of the people library
    "gehen": (32, True), "fliehen": (20, True), "panik": (20, True),
}

FIGHT = ["idle", "run", "punch", "haken", "tritt", "hit", "block", "rolle", "tod",
         "wirbeltritt", "sprungtritt", "aufwaerts", "knie", "kopfstoss"]
STEH = ["ruhig", "reden", "plaudern", "rauchen", "simsen", "telefonieren", "streiten", "gitarre",
        "betrunken", "klatschen", "umsehen", "nervoes", "zeigen", "kopfschuetteln", "jubeln",
        "schreien", "winken", "anlehnen"]
LEUTE = STEH + ["gehen", "fliehen", "panik"]


def m(v):
    """Mirror a left-side rotation to the right side."""
    return (v[0], -v[1], -v[2])


PAIRED = {"Shoulder", "Arm", "ForeArm", "Hand", "UpLeg", "Leg", "Foot", "ToeBase"}


def sym(**kw):
    """Pose with left/right pairs: arm=(...) sets LeftArm and the mirrored RightArm."""
    out = {}
    for k, v in kw.items():
        if k.startswith("L_"):
            out["Left" + k[2:]] = v
        elif k.startswith("R_"):
            out["Right" + k[2:]] = v
        elif k[0].islower() or k in PAIRED:
            name = k[0].upper() + k[1:]
            name = {"Forearm": "ForeArm", "Upleg": "UpLeg", "Toe": "ToeBase"}.get(name, name)
            out["Left" + name] = v
            out["Right" + name] = m(v)
        else:
            out[k] = v
    return out


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


# ------------------------------------------------------------------ base poses

RELAX = sym(arm=(3, 7, 0), forearm=(-12, 0, 0), hand=(0, 0, 0), Spine=(1, 0, 0))
GUARD = merge(sym(L_Arm=(-48, -8, 0), R_Arm=(-40, 10, 0), L_ForeArm=(-112, 0, -12), R_ForeArm=(-118, 0, 12),
                  L_UpLeg=(-16, 0, 4), R_UpLeg=(10, 0, -4), L_Leg=(16, 0, 0), R_Leg=(18, 0, 0),
                  L_Foot=(0, 0, 0), R_Foot=(-6, 0, 0)),
              {"Spine": (6, 0, 14), "Spine1": (4, 0, 4), "Neck": (-4, 0, -8), "Head": (-2, 0, -8),
               "Hips": (0, 0, 10), "pos": (0, 0, -0.04)})


def k(frame, pose, **extra):
    p = dict(pose)
    p.update(extra)
    return (frame, p)


def _loop(keys, frames):
    return keys + [(frames, keys[0][1])]


def build():
    """Returns {name: [(frame, pose)]}; loops end on their first pose."""
    C = {}
    F = {n: TABLE[n][0] for n in TABLE}

    # --- idle: a loose boxer's stance that breathes and shifts weight
    idle_a = merge(RELAX, sym(L_Arm=(-8, 6, 0), R_Arm=(-4, -6, 0), L_ForeArm=(-35, 0, -8), R_ForeArm=(-30, 0, 8),
                              L_UpLeg=(-6, -3, 5), R_UpLeg=(4, 3, -5), L_Leg=(6, 0, 0), R_Leg=(5, 0, 0)),
                   {"Hips": (0, 0, 6), "Spine": (2, 0, -3), "Spine2": (-1, 0, 0), "Head": (0, 0, -3), "pos": (0, 0, -0.01)})
    idle_b = merge(idle_a, {"Spine2": (-3, 0, 0), "Spine1": (-1, 1, 0), "Head": (2, 0, -1), "pos": (0.01, 0, -0.02),
                            "LeftForeArm": (-40, 0, -8), "RightForeArm": (-34, 0, 8)})
    C["idle"] = _loop([k(0, idle_a), k(30, idle_b)], F["idle"])

    # --- run: arms pump against the legs, body leans in
    def run_pose(s, arms_up=False):
        a = 1 if s else -1
        p = sym(L_UpLeg=(-45 * a if a > 0 else 30, 0, 0), R_UpLeg=(30 if a > 0 else -45, 0, 0),
                L_Leg=(30 if a > 0 else 85, 0, 0), R_Leg=(85 if a > 0 else 30, 0, 0),
                L_Foot=(-10 if a > 0 else 25, 0, 0), R_Foot=(25 if a > 0 else -10, 0, 0),
                L_Arm=(35 * a, 8, 0), R_Arm=(-35 * a, -8, 0), L_ForeArm=(-80, 0, 5), R_ForeArm=(-80, 0, -5))
        p.update({"Spine": (12, 0, 10 * a), "Spine1": (4, 0, 0), "Head": (-10, 0, -8 * a), "Hips": (0, 0, -8 * a)})
        if arms_up:
            p.update(sym(L_Arm=(-150 + 25 * a, -25, 0), R_Arm=(-150 - 25 * a, 25, 0), L_ForeArm=(-30, 0, 0),
                         R_ForeArm=(-30, 0, 0)))
            p["Head"] = (-20, 0, 15 * a)
        return p
    for name, up in (("run", False), ("fliehen", False), ("panik", True)):
        fr = F[name]
        C[name] = [k(0, run_pose(True, up), pos=(0, 0, -0.03)), k(fr // 4, merge(run_pose(True, up), sym(L_UpLeg=(-10, 0, 0), R_UpLeg=(0, 0, 0), L_Leg=(20, 0, 0), R_Leg=(100, 0, 0))), pos=(0, 0, 0.04)),
                   k(fr // 2, run_pose(False, up), pos=(0, 0, -0.03)), k(3 * fr // 4, merge(run_pose(False, up), sym(R_UpLeg=(-10, 0, 0), L_UpLeg=(0, 0, 0), R_Leg=(20, 0, 0), L_Leg=(100, 0, 0))), pos=(0, 0, 0.04)),
                   k(fr, run_pose(True, up), pos=(0, 0, -0.03))]

    # --- walk for the street people
    def walk_pose(a):
        p = sym(L_UpLeg=(-25 * a, 0, 0), R_UpLeg=(25 * a, 0, 0), L_Leg=(8 if a > 0 else 20, 0, 0),
                R_Leg=(20 if a > 0 else 8, 0, 0), L_Foot=(-12 * a, 0, 0), R_Foot=(12 * a, 0, 0),
                L_Arm=(20 * a, 7, 0), R_Arm=(-20 * a, -7, 0), forearm=(-18, 0, 0))
        p.update({"Spine": (3, 0, 5 * a), "Hips": (0, 0, -5 * a), "Head": (0, 0, -4 * a)})
        return p
    pass_pose = sym(L_UpLeg=(0, 0, 0), R_UpLeg=(-5, 0, 0), L_Leg=(5, 0, 0), R_Leg=(45, 0, 0), forearm=(-18, 0, 0), arm=(0, 7, 0))
    C["gehen"] = [k(0, walk_pose(1), pos=(0, 0, -0.02)), k(8, pass_pose, pos=(0, 0, 0.01)),
                  k(16, walk_pose(-1), pos=(0, 0, -0.02)),
                  k(24, {kk: m(v) if kk.startswith(("Left", "Right")) else v for kk, v in
                         {("Right" + n[4:] if n.startswith("Left") else "Left" + n[5:] if n.startswith("Right") else n): v
                          for n, v in pass_pose.items()}.items()}, pos=(0, 0, 0.01)),
                  k(32, walk_pose(1), pos=(0, 0, -0.02))]

    # --- punch: a straight right from the guard, contact at 0.45 s (frame 13.5)
    jab = merge(GUARD, sym(R_Arm=(-88, 2, 0), R_ForeArm=(-8, 0, 0), R_Hand=(0, 0, 0), L_ForeArm=(-120, 0, 12)),
                {"Spine": (10, 0, -22), "Spine1": (4, 0, -8), "Hips": (0, 0, -8), "Head": (0, 0, 14),
                 "RightUpLeg": (16, 0, -6), "RightLeg": (12, 0, 0), "pos": (0, -0.06, -0.05)})
    cock = merge(GUARD, {"Spine": (6, 0, 24), "RightArm": (-30, 14, 0), "RightForeArm": (-125, 0, -10)})
    C["punch"] = [k(0, GUARD), k(6, cock), k(12, jab), k(16, jab), k(23, merge(GUARD, {"Spine": (8, 0, 4)})), k(30, GUARD)]

    # --- haken: a left hook that swings across, contact at 0.40 s (frame 12)
    hook = merge(GUARD, sym(L_Arm=(-5, -78, -40), L_ForeArm=(-100, 0, 0), R_ForeArm=(-120, 0, -8)),
                 {"Spine": (8, 0, -34), "Spine1": (4, 0, -12), "Hips": (0, 0, -16), "Head": (0, 0, 20),
                  "LeftUpLeg": (-10, 0, -10), "pos": (0, -0.04, -0.06)})
    load = merge(GUARD, {"Spine": (6, 0, 30), "Spine1": (2, 0, 8), "LeftArm": (-15, -60, 25), "LeftForeArm": (-110, 0, 0),
                         "pos": (0, 0, -0.07)})
    C["haken"] = [k(0, GUARD), k(5, load), k(11, hook), k(15, hook), k(22, merge(GUARD, {"Spine": (6, 0, -6)})), k(30, GUARD)]

    # --- tritt: right front kick, leg out from frame 6 to 17 (finisher at ~16 %, combo contact 0.5 s)
    chamber = merge(GUARD, sym(R_UpLeg=(-85, 0, 0), R_Leg=(110, 0, 0), R_Foot=(10, 0, 0), L_Leg=(12, 0, 0)),
                    {"Spine": (-6, 0, 6), "pos": (0, 0.02, -0.03)})
    kick = merge(GUARD, sym(R_UpLeg=(-95, 0, 0), R_Leg=(5, 0, 0), R_Foot=(-25, 0, 0), L_UpLeg=(8, 0, 0), L_Leg=(14, 0, 0),
                            L_Arm=(-30, -20, 0), R_Arm=(20, 20, 0), R_ForeArm=(-60, 0, 0)),
                 {"Spine": (-18, 0, 4), "Spine1": (-6, 0, 0), "Head": (14, 0, -4), "Hips": (0, 0, 4), "pos": (0, 0.06, -0.02)})
    C["tritt"] = [k(0, GUARD), k(3, chamber), k(6, kick), k(17, merge(kick, {"RightUpLeg": (-100, 0, 0)})),
                  k(23, chamber), k(29, merge(GUARD, {"pos": (0, 0, -0.05)})), k(36, GUARD)]

    # --- hit: the head and chest snap back, then she recovers her guard
    snap = merge(GUARD, sym(L_Arm=(-20, -20, 0), R_Arm=(-15, 25, 0), L_ForeArm=(-70, 0, 0), R_ForeArm=(-60, 0, 0)),
                 {"Spine": (-16, 0, 8), "Spine1": (-8, 0, 0), "Neck": (-10, 0, 0), "Head": (-22, 0, 12), "pos": (0, 0.08, -0.03)})
    C["hit"] = [k(0, GUARD), k(3, snap), k(8, merge(snap, {"Spine": (-8, 0, 4), "Head": (-10, 0, 6)})), k(18, GUARD)]

    # --- block: forearms up in front of the face, held
    cover = merge(GUARD, sym(L_Arm=(-75, -4, -18), R_Arm=(-75, 4, 18), L_ForeArm=(-135, 0, -35), R_ForeArm=(-135, 0, 35)),
                  {"Spine": (14, 0, 4), "Head": (10, 0, -4), "pos": (0, 0, -0.07)})
    C["block"] = [k(0, GUARD), k(5, cover), k(24, merge(cover, {"Spine": (15, 0, 3)}))]

    # --- rolle: dive forward, tuck, roll over the shoulders and come up (in place; the code moves her)
    tuck = sym(UpLeg=(-120, 0, 0), Leg=(140, 0, 0), Foot=(20, 0, 0), Arm=(-60, 10, 0), ForeArm=(-120, 0, 0))
    tuck.update({"Spine": (35, 0, 0), "Spine1": (20, 0, 0), "Neck": (20, 0, 0), "Head": (25, 0, 0)})
    C["rolle"] = [k(0, GUARD), k(3, merge(tuck, {"Hips": (40, 0, 0), "pos": (0, 0, -0.35)})),
                  k(7, merge(tuck, {"Hips": (130, 0, 0), "pos": (0, 0, -0.55)})),
                  k(11, merge(tuck, {"Hips": (220, 0, 0), "pos": (0, 0, -0.55)})),
                  k(15, merge(tuck, {"Hips": (310, 0, 0), "pos": (0, 0, -0.4)})),
                  k(18, merge(GUARD, sym(UpLeg=(-50, 0, 0), Leg=(90, 0, 0)), {"Hips": (360, 0, 10), "Spine": (25, 0, 0), "pos": (0, 0, -0.25)})),
                  k(21, merge(GUARD, {"Hips": (360, 0, 10)}))]

    # --- tod: thrown back, lands on the back by 0.42 of the clip and lies still
    C["tod"] = [k(0, GUARD), k(4, merge(snap, {"Hips": (-15, 0, 0), "pos": (0, 0.15, -0.05)})),
                k(12, merge(sym(UpLeg=(-40, 0, 0), Leg=(30, 0, 0), Arm=(-40, -60, 0), ForeArm=(-30, 0, 0)),
                            {"Hips": (-55, 0, 0), "Spine": (-15, 0, 0), "Head": (-15, 0, 0), "pos": (0, 0.45, -0.55)})),
                k(20, merge(sym(UpLeg=(-20, 0, 6), Leg=(15, 0, 0), Foot=(30, 0, 0), Arm=(-30, -75, 0), ForeArm=(-20, 0, 0)),
                            {"Hips": (-88, 0, 0), "Spine": (-4, 0, 0), "Head": (6, 0, 20), "pos": (0, 0.7, -0.84)})),
                k(26, merge(sym(UpLeg=(-16, 0, 8), Leg=(12, 0, 0), Foot=(30, 0, 0), Arm=(-25, -80, 0), ForeArm=(-25, 0, 0)),
                            {"Hips": (-90, 0, 0), "Spine": (0, 0, 0), "Head": (10, 0, 25), "pos": (0, 0.72, -0.86)})),
                k(48, merge(sym(UpLeg=(-16, 0, 8), Leg=(12, 0, 0), Foot=(30, 0, 0), Arm=(-25, -80, 0), ForeArm=(-25, 0, 0)),
                            {"Hips": (-90, 0, 0), "Spine": (0, 0, 0), "Head": (10, 0, 25), "pos": (0, 0.72, -0.86)}))]

    # --- wirbeltritt: a full turn on the left foot with the right leg swept out from frame 4 to 16
    side_leg = sym(R_UpLeg=(-20, 80, 0), R_Leg=(5, 0, 0), R_Foot=(-10, 0, 0), L_Leg=(15, 0, 0),
                   L_Arm=(-20, -60, 0), R_Arm=(-10, 70, 0), L_ForeArm=(-40, 0, 0), R_ForeArm=(-40, 0, 0))
    side_leg.update({"Spine": (0, -20, 0), "Head": (0, 10, 0), "pos": (0, 0, -0.04)})
    C["wirbeltritt"] = [k(0, GUARD), k(4, merge(side_leg, {"Hips": (0, 0, 50)})), k(8, merge(side_leg, {"Hips": (0, 0, 140)})),
                        k(12, merge(side_leg, {"Hips": (0, 0, 230)})), k(16, merge(side_leg, {"Hips": (0, 0, 320)})),
                        k(22, merge(GUARD, {"Hips": (0, 0, 370)})), k(30, merge(GUARD, {"Hips": (0, 0, 370)}))]

    # --- sprungtritt: a flying front kick, airborne from frame 3 to 16, leg out from frame 4
    fly = merge(kick, sym(L_UpLeg=(-70, 0, 0), L_Leg=(110, 0, 0), L_Foot=(20, 0, 0)), {"Spine": (-25, 0, 0)})
    C["sprungtritt"] = [k(0, GUARD), k(2, merge(GUARD, sym(UpLeg=(-30, 0, 0), Leg=(60, 0, 0)), {"pos": (0, 0, -0.18)})),
                        k(4, merge(fly, {"pos": (0, 0, 0.25)})), k(10, merge(fly, {"pos": (0, 0, 0.4)})),
                        k(16, merge(fly, {"pos": (0, 0, 0.2)})),
                        k(20, merge(GUARD, sym(UpLeg=(-40, 0, 0), Leg=(70, 0, 0)), {"pos": (0, 0, -0.2)})), k(30, GUARD)]

    # --- aufwaerts: dip, then the right fist drives up under the chin (contact 0.42 -> frame 11)
    dip = merge(GUARD, sym(UpLeg=(-35, 0, 0), Leg=(60, 0, 0), R_Arm=(10, 10, 0), R_ForeArm=(-100, 0, 0)),
                {"Spine": (18, 0, 20), "pos": (0, 0, -0.16)})
    upper = merge(GUARD, sym(R_Arm=(-150, 5, 0), R_ForeArm=(-80, 0, 0), L_UpLeg=(-12, 0, 0), R_UpLeg=(4, 0, 0)),
                  {"Spine": (-14, 0, -20), "Spine1": (-6, 0, -6), "Head": (-10, 0, 10), "pos": (0, -0.04, 0.03)})
    C["aufwaerts"] = [k(0, GUARD), k(6, dip), k(11, upper), k(15, upper), k(21, GUARD), k(27, GUARD)]

    # --- knie: both hands pull the head down onto the rising right knee (frame 11)
    clinch = merge(GUARD, sym(Arm=(-80, -10, 10), ForeArm=(-70, 0, 0)), {"Spine": (10, 0, 0)})
    knee = merge(clinch, sym(R_UpLeg=(-105, 0, 0), R_Leg=(125, 0, 0), R_Foot=(30, 0, 0), Arm=(-60, -8, 10), ForeArm=(-100, 0, 0)),
                 {"Spine": (18, 0, 0), "Hips": (-12, 0, 0), "pos": (0, -0.04, 0.03)})
    C["knie"] = [k(0, GUARD), k(5, clinch), k(10, knee), k(15, knee), k(21, clinch), k(27, GUARD)]

    # --- kopfstoss: draw back, then drive the forehead forward (frame 10)
    back = merge(GUARD, sym(Arm=(-70, -10, 10), ForeArm=(-70, 0, 0)), {"Spine": (-14, 0, 0), "Neck": (-10, 0, 0), "Head": (-15, 0, 0)})
    butt = merge(back, {"Spine": (28, 0, 0), "Spine1": (10, 0, 0), "Neck": (10, 0, 0), "Head": (20, 0, 0), "pos": (0, -0.1, -0.04)})
    C["kopfstoss"] = [k(0, GUARD), k(6, back), k(10, butt), k(14, butt), k(19, GUARD), k(24, GUARD)]

    # ------------------------------------------------ standing kinds (loop, in place)
    stand = merge(RELAX, {"Hips": (0, 0, 0)})
    C["ruhig"] = _loop([k(0, stand), k(36, merge(stand, {"Spine2": (-2, 0, 0), "Head": (2, 0, 3), "pos": (0.01, 0, 0)}))], F["ruhig"])

    talk_a = merge(stand, sym(R_Arm=(-30, 5, 0), R_ForeArm=(-70, 0, 20), L_Arm=(-15, 4, 0), L_ForeArm=(-50, 0, -15)),
                   {"Head": (0, 0, 6)})
    talk_b = merge(stand, sym(R_Arm=(-40, -5, 0), R_ForeArm=(-95, 0, -10), L_Arm=(-25, 0, 0), L_ForeArm=(-70, 0, 0)),
                   {"Head": (4, 0, -4), "Spine": (2, 0, -4)})
    C["reden"] = _loop([k(0, talk_a), k(15, talk_b), k(30, merge(talk_a, {"Head": (-3, 0, 2)})), k(45, talk_b)], F["reden"])
    chat_a = merge(stand, sym(L_Arm=(-10, 8, 0), L_ForeArm=(-60, 0, -40), R_Arm=(-5, -4, 0), R_ForeArm=(-25, 0, 0)),
                   {"Hips": (0, 0, 5), "LeftUpLeg": (-5, 0, 8), "Head": (-2, 0, 8)})
    chat_b = merge(chat_a, {"Head": (3, 3, -2), "RightForeArm": (-80, 0, 20), "RightArm": (-30, 0, 0)})
    C["plaudern"] = _loop([k(0, chat_a), k(24, chat_b), k(48, merge(chat_a, {"Head": (0, -3, 10)}))], F["plaudern"])

    smoke_low = merge(stand, sym(R_Arm=(-20, -5, 0), R_ForeArm=(-95, 0, 25), L_Arm=(0, 10, 0), L_ForeArm=(-60, 0, -60)))
    smoke_up = merge(stand, sym(R_Arm=(-45, -15, 10), R_ForeArm=(-140, 0, 30), L_Arm=(0, 10, 0), L_ForeArm=(-60, 0, -60)),
                     {"Head": (-6, 0, 0)})
    C["rauchen"] = _loop([k(0, smoke_low), k(30, smoke_up), k(50, smoke_up), k(70, merge(smoke_low, {"Head": (-8, 0, 6)}))], F["rauchen"])

    text = merge(stand, sym(Arm=(-30, 10, -10), ForeArm=(-90, 0, -30)), {"Head": (30, 0, 0), "Neck": (10, 0, 0)})
    C["simsen"] = _loop([k(0, text), k(20, merge(text, {"RightForeArm": (-95, 0, 28)})), k(40, merge(text, {"Head": (28, 0, 3)}))], F["simsen"])

    phone = merge(stand, sym(R_Arm=(-30, -35, 0), R_ForeArm=(-150, 0, 20), L_Arm=(-10, 8, 0), L_ForeArm=(-40, 0, 0)),
                  {"Head": (4, 0, 10), "Hips": (0, 0, -6)})
    C["telefonieren"] = _loop([k(0, phone), k(24, merge(phone, {"LeftArm": (-30, 0, 0), "LeftForeArm": (-70, 0, -20), "Head": (0, 0, 4)})),
                               k(48, merge(phone, {"Head": (6, 0, 14)}))], F["telefonieren"])

    argue_a = merge(stand, sym(R_Arm=(-70, -10, 0), R_ForeArm=(-30, 0, 0), L_Arm=(-35, -10, 0), L_ForeArm=(-80, 0, 0)),
                    {"Spine": (12, 0, -8), "Head": (-6, 0, 4), "pos": (0, -0.03, 0)})
    argue_b = merge(stand, sym(Arm=(-45, -25, 0), ForeArm=(-60, 0, 0)), {"Spine": (6, 0, 6), "Head": (4, 0, -4)})
    C["streiten"] = _loop([k(0, argue_a), k(12, argue_b), k(24, merge(argue_a, {"RightForeArm": (-10, 0, 0)})), k(36, argue_b)], F["streiten"])

    guitar = merge(stand, sym(L_Arm=(-40, -30, -30), L_ForeArm=(-80, 0, -60), R_Arm=(-20, 5, 0), R_ForeArm=(-75, 0, 30)),
                   {"Head": (15, 0, 8)})
    C["gitarre"] = _loop([k(0, guitar), k(8, merge(guitar, {"RightForeArm": (-95, 0, 25)})), k(15, guitar),
                          k(22, merge(guitar, {"RightForeArm": (-95, 0, 25), "Head": (12, 0, 4)}))], F["gitarre"])

    drunk_a = merge(stand, sym(Arm=(0, -10, 0), ForeArm=(-25, 0, 0)), {"Hips": (0, 8, 0), "Spine": (8, -10, 0), "Head": (15, -12, 0), "pos": (0.03, 0, -0.02)})
    drunk_b = merge(stand, sym(Arm=(0, -12, 0), ForeArm=(-20, 0, 0)), {"Hips": (0, -8, 0), "Spine": (10, 10, 0), "Head": (20, 14, 0), "pos": (-0.03, 0, -0.03)})
    C["betrunken"] = _loop([k(0, drunk_a), k(45, drunk_b)], F["betrunken"])

    clap_open = merge(stand, sym(Arm=(-45, 10, -20), ForeArm=(-70, 0, -25)))
    clap_shut = merge(stand, sym(Arm=(-45, 18, -20), ForeArm=(-80, 0, -45)))
    C["klatschen"] = _loop([k(0, clap_open), k(10, clap_shut)], F["klatschen"])

    C["umsehen"] = _loop([k(0, stand), k(20, merge(stand, {"Head": (-4, 0, 55), "Spine1": (0, 0, 15)})), k(45, merge(stand, {"Head": (2, 0, -55), "Spine1": (0, 0, -15)})),
                          k(70, merge(stand, {"Head": (-8, 0, 0)}))], F["umsehen"])

    fidget_a = merge(stand, sym(Arm=(-10, 15, -15), ForeArm=(-70, 0, -40)), {"Hips": (0, 0, 8), "Head": (6, 0, 10)})
    fidget_b = merge(stand, sym(Arm=(-12, 15, -15), ForeArm=(-75, 0, -45)), {"Hips": (0, 0, -8), "Head": (6, 0, -15), "pos": (0.02, 0, 0.01)})
    C["nervoes"] = _loop([k(0, fidget_a), k(10, merge(fidget_a, {"pos": (0, 0, 0.015)})), k(20, fidget_b), k(30, merge(fidget_b, {"pos": (0, 0, 0.015)}))], F["nervoes"])

    point = merge(stand, sym(R_Arm=(-90, -5, 15), R_ForeArm=(-5, 0, 0)), {"Head": (0, 0, -12), "Spine": (0, 0, -10)})
    C["zeigen"] = _loop([k(0, stand), k(12, point), k(40, merge(point, {"RightArm": (-88, -5, 25)})), k(52, stand)], F["zeigen"])

    arms_crossed = merge(stand, sym(Arm=(-25, 15, -30), ForeArm=(-105, 0, -55)))
    C["kopfschuetteln"] = _loop([k(0, merge(arms_crossed, {"Head": (4, 0, 0)})), k(7, merge(arms_crossed, {"Head": (4, 0, 28), "Spine2": (0, 0, 4)})),
                                 k(17, merge(arms_crossed, {"Head": (4, 0, -28), "Spine2": (0, 0, -4)})), k(27, merge(arms_crossed, {"Head": (4, 0, 20)})),
                                 k(34, merge(arms_crossed, {"Head": (6, 0, -5), "Spine": (3, 0, 0)}))], F["kopfschuetteln"])

    cheer_a = merge(stand, sym(Arm=(-170, -20, 0), ForeArm=(-20, 0, 0)), {"Head": (-15, 0, 0), "pos": (0, 0, 0.02)})
    cheer_b = merge(stand, sym(Arm=(-140, -35, 0), ForeArm=(-60, 0, 0), UpLeg=(-10, 0, 0), Leg=(20, 0, 0)), {"Head": (-5, 0, 0), "pos": (0, 0, -0.03)})
    C["jubeln"] = _loop([k(0, cheer_a), k(15, cheer_b)], F["jubeln"])

    shout = merge(stand, sym(Arm=(20, -20, 0), ForeArm=(-30, 0, 0)), {"Spine": (18, 0, 0), "Neck": (-10, 0, 0), "Head": (-20, 0, 0), "pos": (0, -0.03, 0)})
    C["schreien"] = _loop([k(0, stand), k(8, shout), k(28, merge(shout, {"Spine": (22, 0, 0)})), k(34, stand)], F["schreien"])

    # right upper arm out to the side, forearm up, waving in the body's plane
    wave_a = merge(stand, sym(R_Arm=(-10, 80, 0), R_ForeArm=(0, 70, 0)), {"Head": (-4, 0, -5), "Spine": (0, 0, -4)})
    wave_b = merge(stand, sym(R_Arm=(-10, 84, 0), R_ForeArm=(0, 118, 0)), {"Head": (-2, 0, -8), "Spine": (0, 0, -6)})
    C["winken"] = _loop([k(0, wave_a), k(10, wave_b), k(20, wave_a), k(30, wave_b)], F["winken"])

    lean = merge(sym(L_Arm=(-35, 20, -40), R_Arm=(-35, -20, 40), L_ForeArm=(-100, 0, -60), R_ForeArm=(-100, 0, 60),
                     R_UpLeg=(-10, 10, -10), R_Leg=(15, 0, 0), L_UpLeg=(6, 0, 0)),
                 {"Hips": (-4, 0, 0), "Spine": (-6, 0, 0), "Head": (4, 0, 8), "pos": (0, 0.05, -0.02)})
    C["anlehnen"] = _loop([k(0, lean), k(45, merge(lean, {"Head": (6, 0, -6), "Spine2": (-2, 0, 0)}))], F["anlehnen"])

    for n in TABLE:
        assert n in C, n
        assert C[n][-1][0] <= F[n], n
    return C
