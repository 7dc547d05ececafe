"""The level compiler's designer commands: --check finds what makes a layout
or its scripts unplayable, `new` gives a layout that passes, `naive` writes
the straight road from the team to the sufferer."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, '..', '..', 'tools', 'levelc.py')
sys.path.insert(0, os.path.dirname(TOOL))
import levelc  # noqa: E402

GOOD = """# a small island: the straight road wins
{"scale": 4, "record": {"theme": 0, "weight": 1, "traps": []}}
---
~~~~~~~~~~~~
~~3333333~~~
~33.#S#..3~~
~3........3~
~3..R#H#R.3~
~33......33~
~~~~~~~~~~~~
"""


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


class CheckTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.layout = os.path.join(self.dir.name, 'Level1.lvl')

    def tearDown(self):
        self.dir.cleanup()

    def check(self, text, solution=None):
        with open(self.layout, 'w', encoding='utf-8') as f:
            f.write(text)
        if solution is not None:
            with open(os.path.join(self.dir.name, 'Level1.solution.json'), 'w', encoding='utf-8') as f:
                f.write(solution)
        return run('--check', self.layout)

    def test_faults_are_named_and_fail(self):
        cases = [
            ("ragged rows", GOOD.replace("~3........3~\n", "~3.......3~\n"), None, "map row 4 has 11 characters"),
            ("unknown character", GOOD.replace("~3........3~", "~3....Q...3~"), None, "unknown map character 'Q'"),
            ("no sufferer", GOOD.replace("#S#", "###"), None, "want exactly 1 sufferer lump, found 0"),
            ("one rescuer", GOOD.replace("R#H#R", "R#H##"), None, "want exactly 2 rescuer lumps, found 1"),
            ("no helicopter", GOOD.replace("R#H#R", "R###R"), None, "want exactly 1 helicopter lump, found 0"),
            ("record typo", GOOD.replace('"weight"', '"wieght"'), None, "record key 'wieght' is not read"),
            ("theme row", GOOD.replace('"theme": 0', '"theme": 42'), None, "theme 42 is not a row"),
            ("trap type", GOOD.replace('"traps": []', '"traps": [{"type": "dragon"}]'), None, "places nothing"),
            ("unknown need", GOOD.replace('"traps": []', '"traps": [], "needs": ["luck"]'), None, "needs ['luck']"),
            ("variant", GOOD.replace('"traps": []', '"traps": [], "variant": "yes"'), None, "variant 'yes'"),
            ("script not JSON", GOOD, '[{"t": 1', "not JSON"),
            ("script type", GOOD, '[{"t": 1, "type": "tap", "world": [1, 1]}]', '"type" must be one of'),
            ("point off the island", GOOD, '[{"t": 1, "type": "down", "world": [99, 1]}]', "off the island"),
            ("down without a point", GOOD, '[{"t": 1, "type": "down"}]', "needs a"),
            ("hint road by hand", GOOD.replace('"traps": []', '"traps": [], "hintRoad": [[[1, 1], [2, 1]]]'), None,
             "'hintRoad' is written from the solution script"),
        ]
        for name, text, solution, message in cases:
            with self.subTest(name):
                for f in os.listdir(self.dir.name):
                    os.remove(os.path.join(self.dir.name, f))
                r = self.check(text, solution)
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertIn(message, r.stderr)

    def test_a_tutorial_without_its_finger_animations_fails(self):
        # The shipped tables: tutorial 42 has its animation and the one its goal moment plays.
        shipped = self.check(GOOD.replace('"weight": 1', '"tutorID": 42, "weight": 1'))
        self.assertEqual(shipped.returncode, 0, shipped.stderr)
        data = os.path.join(self.dir.name, 'data')
        os.mkdir(data)
        with open(os.path.join(data, 'Tutorials.json'), 'w', encoding='utf-8') as f:
            json.dump({"moments": {"beastEat": [[7, 8], [9, 10]]},
                       "paintHints": [{"tutorIdx": 7, "animIdx": 11, "x": 1, "z": 1}],
                       "animations": {"7": [[[1, 1], [2, 2]]], "9": [[[1, 1], [2, 2]]], "11": [[[1, 1], [2, 2]]]}},
                      f)
        cases = [
            (999, "tutorID 999: no finger animation 999"),
            (7, "tutorID 7: no finger animation 8"),  # its own is there, its moment's is not
            ("one", "tutorID 'one': want a tutorial id"),
        ]
        for tutor, message in cases:
            with self.subTest(tutor):
                with open(self.layout, 'w', encoding='utf-8') as f:
                    f.write(GOOD.replace('"weight": 1', f'"tutorID": {json.dumps(tutor)}, "weight": 1'))
                r = run('--check', self.layout, '--data', data)
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertIn(message, r.stderr)
        with open(self.layout, 'w', encoding='utf-8') as f:
            f.write(GOOD.replace('"weight": 1', '"tutorID": -1, "weight": 1'))
        self.assertEqual(run('--check', self.layout, '--data', data).returncode, 0, "no tutorial needs none")

    def test_a_mermaid_on_land_fails_and_one_at_sea_passes(self):
        # Traps pair with the records by x: the land lump is the left one.
        layout = GOOD.replace('"traps": []', '"traps": [{"type": "mermaid"}, {"type": "mermaid"}]').replace(
            "~3........3~", "~3.T......3t")
        r = self.check(layout)
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn("trap record 0: a mermaid must sit on water", r.stderr)
        self.assertNotIn("trap record 1", r.stderr)

    def test_a_monkey_without_its_target_point_is_warned_about(self):
        cases = [
            ("no posIdx0", '{"type": "monkey"}', "", "has no target point"),
            ("no such point", '{"type": "monkey", "posIdx0": 1}', "P", "names no point"),
            ("its point", '{"type": "monkey", "posIdx0": 0}', "P", None),
        ]
        for name, trap, point, warning in cases:
            with self.subTest(name):
                row = "~3.T" + (point or ".") + ".....3~"
                r = self.check(GOOD.replace('"traps": []', f'"traps": [{trap}]').replace("~3........3~", row))
                self.assertEqual(r.returncode, 0, r.stderr)
                if warning:
                    self.assertIn("warning: trap record 0: the monkey", r.stderr)
                    self.assertIn(warning, r.stderr)
                else:
                    self.assertNotIn("warning", r.stderr)

    def test_a_tornado_without_a_path_is_warned_about(self):
        cases = [
            ("no point, no chain", '{"type": "tornado"}', "~3.T......3~", True),
            ("posIdx0 names no point", '{"type": "tornado", "posIdx0": 0}', "~3.T......3~", True),
            ("a lone curve point", '{"type": "tornado"}', "~3.T..*...3~", True),
            ("its second point", '{"type": "tornado", "posIdx0": 0}', "~3.T..P...3~", False),
            ("a curve chain", '{"type": "tornado"}', "~3.TE**E..3~", False),
        ]
        for name, trap, row, warned in cases:
            with self.subTest(name):
                r = self.check(GOOD.replace('"traps": []', f'"traps": [{trap}]').replace("~3........3~", row))
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual("the tornado has no path" in r.stderr, warned, r.stderr)

    def test_a_sound_layout_with_its_scripts_passes(self):
        r = self.check(GOOD, '[{"t": 2, "type": "key", "key": "f3"}]')
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("ok", r.stdout)

    def test_a_shark_without_a_jump_point_is_warned_of_but_passes(self):
        cases = [
            ("no jump point", '{"type": "shark", "pattern": 1}', True),
            ("jump point -1", '{"type": "shark", "posIdx0": -1}', True),
            ("with a jump point", '{"type": "shark", "posIdx0": 0}', False),
        ]
        for name, trap, warned in cases:
            with self.subTest(name):
                text = GOOD.replace('"traps": []', '"traps": [' + trap + ']').replace("~3........3~", "~3..T.P...3~")
                r = self.check(text)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual("a shark without a jump point" in r.stderr, warned, r.stderr)

    def test_a_helicopter_spot_without_ground_within_its_reach_fails(self):
        # The follower's start (the second rescuer) is the helicopter's spot; here it
        # is a rescuer drawn on water, 2.5 or 1.3 units from ground (the reach is 1.5).
        at_sea = GOOD.replace('"scale": 4,', '"scale": 4, "legend": {"r": [240, 0, 0]},').replace(
            "~~~~~~~~~~~~\n~~3333333~~~", "~~~~~~~~~~~~~~~~\n~~3333333~~~~~~~").replace(
            "~33.#S#..3~~\n", "~33.#S#..3~~~~~~\n").replace("~3........3~\n", "~3........3~~~~~\n").replace(
            "~33......33~\n~~~~~~~~~~~~\n", "~33......33~~~~~\n~~~~~~~~~~~~~~~~\n")
        cases = [
            ("far at sea", at_sea.replace("~3..R#H#R.3~", "~3..R#H#..3~~~r~"), True),
            ("beside the shore", at_sea.replace("~3..R#H#R.3~", "~3..R#H#..3~r~~~"), False),
            ("on the road", GOOD, False),
        ]
        for name, text, fails in cases:
            with self.subTest(name):
                r = self.check(text)
                self.assertEqual(r.returncode, 1 if fails else 0, r.stderr)
                self.assertEqual("the helicopter's spot" in r.stderr, fails, r.stderr)

    def test_a_raft_whose_deck_reaches_no_shore_fails(self):
        def layout(raft_row, trap='{"type": "raft", "posIdx0": 0}'):
            rows = ["~" * 12 for _ in range(6)]
            rows[1], rows[raft_row] = "~~~~~p~~~~~~", "~~~~~t~~~~~~"
            return ('# two islands and a raft\n{"scale": 4, "record": {"theme": 0, "weight": 1, "traps": [' + trap +
                    ']}}\n---\n~~~~~~~~~~~~\n~~3333333~~~\n~33.#S#..3~~\n~3........3~\n' + "\n".join(rows) +
                    "\n~3..R#H#R.3~\n~33......33~\n~~~~~~~~~~~~\n")
        cases = [
            ("against both shores", layout(4), None),
            ("a character further out", layout(3), "the raft's deck at pier 0"),
            ("no far pier", layout(4, '{"type": "raft"}'), "a raft without its far pier"),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                r = self.check(text)
                self.assertEqual(r.returncode, 0 if message is None else 1, r.stderr)
                if message:
                    self.assertIn(message, r.stderr)
                self.assertNotIn("pier 1", r.stderr)

    def compile(self, text, solution):
        self.check(text, solution)
        png, txt = os.path.join(self.dir.name, 'a.png'), os.path.join(self.dir.name, 'a.txt')
        r = run(self.layout, png, txt)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(txt, encoding='utf-8') as f:
            return json.load(f)

    # A bent stroke with a straight run, a tap on the buttons and a dab: the
    # hint road is the bent stroke's corners, in play order.
    SOLUTION = json.dumps([
        {"t": 3.0, "type": "down", "screen": [0.9, 0.5]}, {"t": 3.05, "type": "up"},
        {"t": 1.0, "type": "down", "world": [1, 1]}, {"t": 1.1, "type": "move", "world": [1.5, 1.004]},
        {"t": 1.2, "type": "move", "world": [2, 1]}, {"t": 1.3, "type": "move", "world": [2, 1.5]},
        {"t": 1.4, "type": "move", "world": [2, 2.25]}, {"t": 1.5, "type": "up"},
        {"t": 2.0, "type": "down", "world": [3, 3]}, {"t": 2.1, "type": "move", "world": [3, 3]},
        {"t": 2.2, "type": "up"},
        {"t": 4.0, "type": "down", "world": [4, 1]}, {"t": 4.1, "type": "move", "world": [4.5, 2]}])

    def test_compiling_writes_the_solutions_road_into_the_record_of_a_level_without_a_tutorial(self):
        record = self.compile(GOOD, self.SOLUTION)
        self.assertEqual(record['hintRoad'], [[[1, 1], [2, 1], [2, 2.25]], [[4, 1], [4.5, 2]]])
        self.assertEqual(record['theme'], 0, "the rest of the record as before")
        with_tutorial = self.compile(GOOD.replace('"theme": 0', '"theme": 0, "tutorID": 42'), self.SOLUTION)
        self.assertNotIn('hintRoad', with_tutorial, "a tutorial level shows its tutorial")
        self.assertNotIn('hintRoad', self.compile(GOOD, '[{"t": 2, "type": "key", "key": "f3"}]'))

    def test_a_stale_or_empty_hint_road_is_warned_of(self):
        # The built-in layout of folders: src/LevelN.lvl compiles to ../LevelN.txt.
        os.mkdir(os.path.join(self.dir.name, 'src'))
        self.layout = os.path.join(self.dir.name, 'src', 'Level1.lvl')
        with open(self.layout, 'w', encoding='utf-8') as f:
            f.write(GOOD)
        with open(os.path.join(self.dir.name, 'src', 'Level1.solution.json'), 'w', encoding='utf-8') as f:
            f.write(self.SOLUTION)
        png, txt = os.path.join(self.dir.name, 'Level1.png'), os.path.join(self.dir.name, 'Level1.txt')
        with open(txt, 'w', encoding='utf-8') as f:
            json.dump({"hintRoad": [[[1, 1], [2, 2]]]}, f)
        r = run('--check', self.layout)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("Level1.txt carries another hint road than the solution's", r.stderr)
        self.assertEqual(run(self.layout, png, txt).returncode, 0)
        r = run('--check', self.layout)
        self.assertNotIn("warning", r.stderr)
        with open(os.path.join(self.dir.name, 'src', 'Level1.solution.json'), 'w', encoding='utf-8') as f:
            f.write('[{"t": 1, "type": "down", "world": [1, 1]}, {"t": 1.1, "type": "up"}]')
        r = run('--check', self.layout)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("paints no stroke of two or more island points", r.stderr)

    def test_a_new_layout_passes_the_check_and_compiles(self):
        r = run('new', self.layout, '--theme', '3', '--size', '16x12')
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(run('--check', self.layout).returncode, 0)
        png, txt = os.path.join(self.dir.name, 'a.png'), os.path.join(self.dir.name, 'a.txt')
        self.assertEqual(run(self.layout, png, txt).returncode, 0)
        with open(txt, encoding='utf-8') as f:
            self.assertEqual(json.load(f)['theme'], 3)
        self.assertEqual(run('new', self.layout).returncode, 1, "an existing layout is never replaced")

    def test_the_naive_script_runs_from_the_team_to_the_sufferer(self):
        self.check(GOOD)
        out = os.path.join(self.dir.name, 'Level1.naive.json')
        self.assertEqual(run('naive', self.layout, out).returncode, 0)
        with open(out, encoding='utf-8') as f:
            events = json.load(f)
        pts = {t: (x, z) for t, x, z in levelc.marker_points(levelc.load_pix(self.layout),
                                                              levelc.terrain_scale(levelc.DEFAULT_DATA))}
        self.assertEqual(events[0]['type'], 'down')
        self.assertEqual(events[0]['world'], list(pts['helicopter']))  # between the two rescuers
        self.assertEqual(events[-2]['world'], list(pts['sufferer']))
        self.assertEqual(events[-1]['type'], 'up')
        self.assertEqual([e['t'] for e in events], sorted(e['t'] for e in events))
        self.assertEqual(run('--check', self.layout).returncode, 0)

    def test_a_long_stage_naive_script_begins_after_the_opening(self):
        # A click during a long stage's opening skips it instead of painting.
        self.check(GOOD.replace('"theme": 0', '"theme": 0, "cameraFollow": 2'))
        out = os.path.join(self.dir.name, 'Level1.naive.json')
        self.assertEqual(run('naive', self.layout, out).returncode, 0)
        with open(out, encoding='utf-8') as f:
            events = json.load(f)
        self.assertEqual(events[0]['t'], levelc.LONG_STAGE_START)
        self.assertGreater(events[0]['t'], 3.0)

    def test_the_table_keeps_its_order_and_lists_new_layouts(self):
        for name, weight in (('Level2', 4), ('Level10', 5), ('Level3', 2)):
            with open(os.path.join(self.dir.name, name + '.lvl'), 'w', encoding='utf-8') as f:
                f.write(GOOD.replace('"weight": 1', f'"weight": {weight}'))
        table = os.path.join(self.dir.name, 'LevelData.json')
        with open(table, 'w', encoding='utf-8') as f:
            json.dump({"datas": [{"name": "Level3", "levelIdx": 3, "txt": "Level3.txt", "json": ""},
                                 {"name": "Level7", "levelIdx": 7, "txt": "Level7.txt", "json": ""}],
                       "weightArr": [0, 0]}, f)
        r = run('table', self.dir.name, table)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("Level7: in the table without a layout", r.stdout)
        with open(table, encoding='utf-8') as f:
            out = json.load(f)
        self.assertEqual([d['name'] for d in out['datas']], ['Level3', 'Level7', 'Level2', 'Level10'])
        self.assertEqual(out['datas'][3], {"name": "Level10", "levelIdx": 10, "txt": "Level10.txt", "json": ""})
        self.assertEqual(out['weightArr'], [2, 0, 4, 5])


if __name__ == '__main__':
    unittest.main()
