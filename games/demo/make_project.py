#!/usr/bin/env python3
"""Writes the demo game into a folder: its project file (Demo.qed, XML), the pictures it names
(drawn here), its music and sounds (synthesised here, the music encoded with oggenc) and its
font (copied from the system's DejaVu fonts).

The game: an intro video (made here with ffmpeg, with English and German subtitles; Escape
skips it), then a title menu (start, savegames, quit); a hall with a guard to talk to (a skeleton
of the older file version), a screen looping a movie, a key to pick up and a locked door that the
key opens; behind the door a garden with a waving skeleton flag and a gardener drawn as a skinned
glTF model (written here), whose road home ends the game.
The savegame menu (from the title, or the M key in the game) lists the savegames in three areas
with scroll buttons, frames the one clicked and saves into and loads from it; a savegame that
does not load says so on the screen. The settings screen (from the title, or the O key) lists the
display modes and switches between the window and the full screen. Both menus go back to where
they were opened from. The hall's light map darkens its left corner; the H key shows rings over
the hall's hotspots for a while.

Its Lua module scripts/intro.lua, packed with the game and loaded with require at the start:
the settings screen's list of display modes, the savegame menu's frame, the P key pauses and
resumes the game by script, a gamepad rumbles when the door opens, and the finished game unlocks
an achievement (or logs that no game-client service is there).

A Lua script of the game draws by itself: the credits scroll in a pane of the title menu, the I key
shows a framed hint over the inventory, the V key lays a vignette over the whole screen and F12
writes a screenshot into the game's user folder.

Given the Orvex unit tool (--orvex-unit-tool), the hall also runs Orvex code from block
containers whose units the tool writes from the sources beside this file: the hall's scene
behaviour (hall_behaviour.oq) rolls a ball across its floor, and an Orvex action part
(hall_visit.oq) counts the hall's visits in a value of the hall. Without the tool the game is the
same as before, file for file.
"""
import argparse
import base64
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib
from xml.sax.saxutils import quoteattr

SCREEN = (640, 360)
FONT_SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_PATH = "fonts\\DejaVuSans.ttf"
MUSIC_PATH = "sounds\\theme.ogg"
PICKUP_SOUND = "sounds\\pickup.wav"
DOOR_SOUND = "sounds\\door.wav"
INTRO_VIDEO = "videos\\intro.mkv"
SCREEN_MOVIE = "videos\\screen.mkv"
# The hall's screen on the back wall (left, top) and its movie's size and length in seconds.
SCREEN_AT, SCREEN_SIZE, SCREEN_SECONDS = (384, 52), (64, 40), 2
# The intro's length in seconds and its subtitles by ISO 639-2 language.
INTRO_SECONDS = 3
INTRO_SUBTITLES = {"eng": "Somewhere in the hall, a door is waiting.",
                   "ger": "Irgendwo in der Halle wartet eine Tür."}

# Table ids of the project.
CHARACTERS, INTERFACES, BUTTONS, FONTS, SCENES, POINTS, OBJECTS, ACTIONS, ACTION_PARTS = range(9)
ANIMATIONS, CONDITIONS, DIALOGS, DIALOG_PARTS, SPRITES, TEXTS, CURSORS, COMMENT_SETS = 9, 10, 11, 12, 13, 14, 15, 16
OUTFITS, LANGUAGES, LOADINGS, COMMENT_SET_ENTRIES, WAY_SYSTEMS = 17, 18, 21, 27, 29
VALUES, PARTICLE_CONTAINERS, SCRIPTS, BLOCK_CONTAINERS, COMPONENTS = 20, 23, 30, 40, 43

# Table elements and their object elements, in the order written.
TABLES = [
    (LANGUAGES, "Languages", "Language"), (FONTS, "Fonts", "Font"), (LOADINGS, "Loadings", "Loading"),
    (SCENES, "Scenes", "Scene"), (WAY_SYSTEMS, "WaySystems", "WaySystem"), (POINTS, "Points", "Point"),
    (CHARACTERS, "Characters", "Character"), (OUTFITS, "Outfits", "Outfit"),
    (ANIMATIONS, "Animations", "Animation"), (INTERFACES, "Interfaces", "Interface"),
    (BUTTONS, "Buttons", "Button"), (OBJECTS, "Objects", "Object"), (CONDITIONS, "Conditions", "Condition"),
    (VALUES, "Values", "Value"), (DIALOGS, "Dialogs", "Dialog"), (DIALOG_PARTS, "DialogParts", "DialogPart"),
    (ACTIONS, "Actions", "Action"), (ACTION_PARTS, "ActionParts", "ActionPart"),
    (SPRITES, "Sprites", "Sprite"), (TEXTS, "Texts", "Text"), (CURSORS, "Cursors", "Cursor"),
    (COMMENT_SETS, "CommentSets", "CommentSet"), (COMMENT_SET_ENTRIES, "CommentSetEntries", "CommentSetEntry"),
    (PARTICLE_CONTAINERS, "ParticleContainers", "ParticleContainer"),
    (SCRIPTS, "Scripts", "Script"), (BLOCK_CONTAINERS, "BlockContainers", "BlockContainer"),
    (COMPONENTS, "Components", "Component"),
]

# Component kinds: a transform, a physics body, a script behaviour, a movie, a box fixture, a tiled map.
TRANSFORM_COMPONENT, BODY_COMPONENT, BEHAVIOUR_COMPONENT, MOVIE_COMPONENT = 0, 3, 8, 9
BOX_FIXTURE_COMPONENT, TILE_MAP_COMPONENT = 100, 103

# Action-part commands.
CHANGE_SCENE, START_DIALOG, SHOW_TEXT, PLAY_SOUND, PLAY_VIDEO, CHARACTER_GOTO_XY = 10, 13, 23, 24, 66, 47
ELSE, ENDIF, SHOW_SCENE, CHANGE_OUTFIT, SHOW_CHARACTER, QUIT_GAME = 5, 6, 46, 51, 54, 55
SET_COMMAND, SET_CHARACTER_TO_POSITION = 45, 132
# What SetCommand does: the interface's next usable command, wrapping around.
NEXT_COMMAND = 2
SET_CONDITION, IF_CONDITION, ADD_REMOVE_ITEM = 139, 140, 150
LOAD_SAVE_GAME, SCROLL_SAVEGAMES = 146, 151
MAKE_PAUSE, SHOW_HIDE_SNOOP, SET_FADE_EFFECT, EXECUTE_SCRIPT = 30, 153, 110, 138
# Runs the Orvex body of the block container that the part owns.
EXEC_ORVEX = 172
# The renderer's cross-fade of the scene going out and the one coming in, and its time in ms.
CROSS_FADE, CROSS_FADE_MS = 4, 800
# ShowHideSnoopAnimations: 0 shows, 1 hides; fading over the part's second number (ms).
SHOW_SNOOP, HIDE_SNOOP = 0, 1
# LoadSaveGame: 0 loads the selected savegame, 1 saves into it; ScrollSavegames: 1 backwards.
LOAD, SAVE = 0, 1
FORWARDS, BACKWARDS = 0, 1

# Action execution types: a command on the target (walking there first), a left click at once,
# an action called by another (dialog answers, the start action).
BY_COMMAND, LEFT_CLICK_NOW, CALLED = 6, 7, 5
AT_BEGINNING_OF_SCENE, AT_END_OF_SCENE = 31, 32
# A game action whose execution type is a key code runs when that key is pressed.
KEY_M, KEY_H, KEY_O, KEY_P = ord("m"), ord("h"), ord("o"), ord("p")

# Dialog part endings.
STAY, BACK, END = 0, 1, 2

# Button types and command types.
PLACEHOLDER, COMMAND = 0, 3
NORMAL_COMMAND, COMBINED_COMMAND = 0, 1
# What a command picks under the pointer.
OBJECTS_AND_CHARACTERS, CHARACTERS_ONLY, OBJECTS_ONLY = 0, 1, 2

# Directions in degrees, in the ascending order the runtime expects of each list.
DIRECTIONS = [(0, "right"), (90, "back"), (180, "left"), (270, "front")]

# Fixed ids of the objects that others link to.
ENGLISH = 0
SPEECH_FONT, CHOICE_FONT, CHOSEN_FONT = 0, 1, 2
TITLE, HALL, GARDEN, SAVEGAMES, SETTINGS = 0, 1, 2, 3, 4
HERO, GUARD, GARDENER = 0, 1, 2
COMMANDS_INTERFACE = 0
ARROW = 0
WALK, LOOK, TAKE, USE, TALK = 0, 1, 2, 3, 4
KEY_ITEM = 0
KEY_ON_FLOOR, DOOR_OPEN, IN_THE_GAME, SETTINGS_SHOWN = 0, 1, 2, 3
GUARD_DIALOG, GARDEN_DIALOG = 0, 1
GARDEN_DOOR_OBJECT = 1

# The savegame menu's areas (left, top, width, height): thumbnails as wide as the screen's shape.
SAVEGAME_AREAS = [(40, 80, 160, 90), (240, 80, 160, 90), (440, 80, 160, 90)]
# The settings screen's buttons (name, left, top), each 100 x 44 like the savegame menu's.
SETTINGS_BUTTONS = [("Full screen", 210, 290, "window"), ("Back", 330, 290, "back")]
# Its buttons (left, top), each 100 x 44, and what they show.
SAVEGAME_BUTTONS = [("Up", 30, 250, "up"), ("Down", 150, 250, "down"), ("Save", 270, 250, "save"),
                    ("Load", 390, 250, "load"), ("Back", 510, 250, "back")]

# Where the hero stands at the hall's door.
HALL_DOOR_POSITION = (545, 215)

# Walkable border polygons are separated by this point; way points scale characters by their height.
POLYGON_BREAK = (-10000, -10000)
SCALE_BY_HEIGHT = 0


class Ref:
    """A link target: a table and an object id."""

    def __init__(self, table, id):
        self.table = table
        self.id = id


# What the editor stores for a new object of these tables (visibility, scale, matrix, shader set),
# so that the player shows it as the editor would.
NEW_OBJECT_VALUES = {
    OBJECTS: dict(ObjectVisibility=100, ObjectDestVisibility=100, ObjectRotation=0.0, ObjectShaderSet=-1,
                  ObjectScale=1.0, ObjectScaleX=1.0, ObjectScaleY=1.0, ObjectMatrixId=1, ObjectScrollFactorX=100,
                  ObjectScrollFactorY=100),
    CHARACTERS: dict(CharacterActive=True, CharacterVisibility=100, CharacterDestVisibility=100,
                     CharacterTimeToDestVisibility=0, CharacterFollowReachDistance=-1, CharacterTint=-1,
                     CharacterSize=100.0, CharacterMatrixId=1, CharacterShaderSet=-1, CharacterLightmapActive=True,
                     CharacterScaleX=1.0, CharacterScaleY=1.0, CharacterSelectable=True, CharacterScale=True,
                     CharacterScaleFactor=100),
    INTERFACES: dict(InterfaceVisible=True, InterfaceVisibility=100, InterfaceDestVisibility=100,
                     InterfaceTimeToDestVisibility=0, InterfaceMatrixId=1),
    SCENES: dict(SceneBrightness=100, SceneShaderSet=-1, SceneMusicVolume=0, SceneMusicBalance=0),
    BUTTONS: dict(ButtonVisibility=100, ButtonRotation=0.0, ButtonShaderSet=-1, ButtonScale=1.0, ButtonScaleX=1.0,
                  ButtonScaleY=1.0, ButtonMatrixId=1, ButtonUse=OBJECTS_ONLY, ButtonDraggable=False),
}
# The point fields the editor sets for a new object: a character's spot for who acts on it is none
# (-1, -1), so that they walk up to the character itself.
NEW_OBJECT_POINTS = {
    CHARACTERS: {"CharacterActionDestPosition": (-1, -1)},
}


class Obj:
    """One object of a table: scalar fields as attributes, other fields as child elements."""

    def __init__(self, table, id, name):
        self.ref = Ref(table, id)
        self.name = name
        self.values = {}
        self.children = []

    def set(self, **values):
        self.values.update(values)
        return self

    def link(self, field, target, owned=False):
        self.children.append(f"<{field}{link_attributes(target, owned)}/>")
        return self

    def links(self, field, targets, owned=False):
        entries = "".join(f"<Link{link_attributes(target, owned)}/>" for target in targets)
        self.children.append(f"<{field}>{entries}</{field}>")
        return self

    def strings(self, field, texts):
        entries = "".join(f"<string text={quoteattr(text)}/>" for text in texts)
        self.children.append(f"<{field}>{entries}</{field}>")
        return self

    def paths(self, field, paths):
        entries = "".join(f"<string path={quoteattr(path)}/>" for path in paths)
        self.children.append(f"<{field}>{entries}</{field}>")
        return self

    def point(self, field, x, y):
        """Sets the point field, replacing a value set before."""
        self.children = [child for child in self.children if not child.startswith(f"<{field} ")]
        self.children.append(f'<{field} x="{x}" y="{y}"/>')
        return self

    def points(self, field, points):
        entries = "".join(f'<point x="{x}" y="{y}"/>' for x, y in points)
        self.children.append(f"<{field}>{entries}</{field}>")
        return self

    def rect(self, field, left, top, right, bottom):
        self.children.append(f'<{field} left="{left}" top="{top}" right="{right}" bottom="{bottom}"/>')
        return self

    def sprite(self, field, path, x=0, y=0):
        self.children.append(f"<{field}{sprite_element(path, x, y)}</{field}>")
        return self

    def sprites(self, field, paths):
        entries = "".join(f"<sprite{sprite_element(path, 0, 0)}</sprite>" for path in paths)
        self.children.append(f"<{field}>{entries}</{field}>")
        return self

    def xml(self, element, order, depth):
        """The object's element, its field elements one a line below it."""
        head = f"<{element}{attributes(dict(name=self.name, id=self.ref.id, order=order, **self.values))}"
        if not self.children:
            return head + "/>"
        inner = "\r\n" + "\t" * (depth + 1)
        return head + ">" + "".join(inner + child for child in self.children) + "\r\n" + "\t" * depth + f"</{element}>"


def link_attributes(target, owned):
    return f' id="{target.id}" tableId="{target.table}"' + (' parentLink="T"' if owned else "")


def sprite_element(path, x, y):
    return f' path={quoteattr(path)}><position x="{x}" y="{y}"/>'


def attributes(values):
    def text(value):
        if value is True:
            return "T"
        if value is False:
            return "F"
        return str(value)

    return "".join(f" {name}={quoteattr(text(value))}" for name, value in values.items())


class Project:
    """The objects of every table; ids are handed out per table after the fixed ones."""

    def __init__(self):
        self.objects = {table: [] for table, _, _ in TABLES}
        self.game = Obj(-1, 1, "Demo")
        # The game's own block containers, which the game lists.
        self.containers = []

    def add(self, table, name, id=None):
        if id is None:
            id = max((o.ref.id for o in self.objects[table]), default=-1) + 1
            id = max(id, 100)  # above every fixed id
        obj = Obj(table, id, name).set(**NEW_OBJECT_VALUES.get(table, {}))
        for field, (x, y) in NEW_OBJECT_POINTS.get(table, {}).items():
            obj.point(field, x, y)
        self.objects[table].append(obj)
        return obj

    def text(self, string, name="Text"):
        """A text in the game's one language; the caller links it as its owner."""
        text = self.add(TEXTS, name)
        text.children.append(f"<TextTextLanguages><Text Text={quoteattr(string)} int=\"{ENGLISH}\"/>"
                             "</TextTextLanguages>")
        return text.ref

    def picture(self, name, path, x=0, y=0):
        """A sprite object showing one picture; the caller links it as its owner."""
        return self.add(SPRITES, name).sprite("SpriteSprite", path, x, y).ref

    def action(self, name, execution_type, parts, command=None, fixture=None):
        """An action of parts; each part is (command, fields) with fields as in make_part."""
        action = self.add(ACTIONS, name).set(ActionExecutionType=execution_type)
        if command is not None:
            action.link("ActionCommand", Ref(BUTTONS, command))
        if fixture is not None:
            action.link("ActionFixture", fixture)
        action.links("ActionActionParts", [self.make_part(command_id, **fields) for command_id, fields in parts],
                     owned=True)
        return action.ref

    def make_part(self, command, link=None, text=None, path=None, value=None, alt_link=None, alt_value=None,
                  alt_value2=None, script=None, container=None):
        """An action part. A text is created for the part and linked as its own; a block container
        (the part's Orvex body) becomes its own."""
        part = self.add(ACTION_PARTS, "ActionPart").set(ActionPartCommand=command)
        if script is not None:
            part.set(ActionPartString=script)
        if text is not None:
            part.link("ActionPartLink", self.text(text), owned=True)
        elif container is not None:
            part.link("ActionPartLink", container, owned=True)
        elif link is not None:
            part.link("ActionPartLink", link)
        if alt_link is not None:
            part.link("ActionPartAltLink", alt_link)
        if path is not None:
            part.set(ActionPartPath=path)
        if value is not None:
            part.set(ActionPartInt=value)
        if alt_value is not None:
            part.set(ActionPartAltInt=alt_value)
        if alt_value2 is not None:
            part.set(ActionPartAltInt2=alt_value2)
        return part.ref

    def block_container(self, name, unit, source, owned_by_game=True):
        """A block container holding a unit as the unit tool writes it and the source it was
        written from; an action part's own is not the game's, and the game does not list it. The
        source makes it a code container, which the editor shows as text and does not compile
        from its (absent) blocks."""
        container = self.add(BLOCK_CONTAINERS, name).set(
            BlockContainerCode=unit, BlockContainerSource=source.replace("\n", "<br/>")).ref
        if owned_by_game:
            self.containers.append(container)
        return container

    def xml(self):
        lines = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
                 '<QuelvarineAdventure projectType="0" revision="0" version="209">',
                 "\t" + self.game.xml("Game", 1, 1)]
        for table, element, object_element in TABLES:
            objects = self.objects[table]
            if not objects:
                continue
            next_id = max(o.ref.id for o in objects) + 1
            lines.append(f'\t<{element} newId="{next_id}" tableId="{table}">')
            # Objects are read in id order; the order attribute keeps the order they were made in.
            made = sorted(enumerate(objects), key=lambda entry: entry[1].ref.id)
            lines += [f"\t\t{obj.xml(object_element, order, 2)}" for order, obj in made]
            lines.append(f"\t</{element}>")
        lines.append("</QuelvarineAdventure>")
        return "\r\n".join(lines) + "\r\n"


def say(text, speaker):
    # Value 0: a spoken line that the action waits for (not a background text).
    return (SHOW_TEXT, dict(text=text, alt_link=Ref(CHARACTERS, speaker), value=0))


# ---- Pictures -------------------------------------------------------------------------------

class Canvas:
    """An RGBA picture drawn from filled shapes."""

    def __init__(self, width, height, colour=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = bytearray(bytes(colour) * (width * height))

    def rect(self, left, top, right, bottom, colour):
        left, right = max(0, left), min(self.width, right)
        row = bytes(colour) * max(0, right - left)
        for y in range(max(0, top), min(self.height, bottom)):
            start = (y * self.width + left) * 4
            self.pixels[start:start + len(row)] = row

    def ellipse(self, cx, cy, rx, ry, colour):
        for y in range(max(0, cy - ry), min(self.height, cy + ry + 1)):
            span = rx * math.sqrt(max(0.0, 1 - ((y - cy) / ry) ** 2))
            self.rect(round(cx - span), y, round(cx + span) + 1, y + 1, colour)

    def polygon(self, points, colour):
        """Scanline fill (even-odd)."""
        top = max(0, min(y for _, y in points))
        bottom = min(self.height, max(y for _, y in points))
        for y in range(top, bottom):
            crossings = []
            for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
                if (y1 <= y < y2) or (y2 <= y < y1):
                    crossings.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
            crossings.sort()
            for a, b in zip(crossings[::2], crossings[1::2]):
                self.rect(round(a), y, round(b), y + 1, colour)

    def gradient(self, top, bottom, start, end):
        for y in range(top, bottom):
            t = (y - top) / max(1, bottom - top - 1)
            self.rect(0, y, self.width, y + 1, tuple(round(a + (b - a) * t) for a, b in zip(start, end)))

    def save(self, path):
        stride = self.width * 4
        rows = b"".join(b"\0" + bytes(self.pixels[y * stride:(y + 1) * stride]) for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                      + chunk(b"IEND", b""))


class Pictures:
    """Saves pictures into the output folder and returns their engine paths."""

    def __init__(self, folder):
        self.folder = folder
        os.makedirs(os.path.join(folder, "pictures"), exist_ok=True)

    def save(self, name, canvas):
        canvas.save(os.path.join(self.folder, "pictures", name))
        return "pictures\\" + name


FIGURE = (40, 80)
FEET = (FIGURE[0] // 2, FIGURE[1] - 2)


def draw_figure(palette, direction, step, mouth_open):
    """A character seen from one side: legs apart by step, a nose and eyes that show the facing."""
    skin, shirt, trousers, hair = palette
    c = Canvas(*FIGURE)
    stride = (0, 5, 0, -5)[step % 4]
    c.rect(13 + stride, 52, 19 + stride, 78, trousers)
    c.rect(21 - stride, 52, 27 - stride, 78, trousers)
    c.rect(10, 26, 30, 54, shirt)
    c.ellipse(20, 15, 10, 11, skin)
    if direction == 90:
        c.ellipse(20, 12, 10, 9, hair)
        return c
    c.rect(11, 4, 29, 9, hair)
    eyes = {0: (22, 27), 180: (13, 18), 270: (15, 24)}[direction]
    for x in eyes:
        c.rect(x, 13, x + 3, 16, (20, 20, 30, 255))
    if direction in (0, 180):
        nose = 30 if direction == 0 else 7
        c.rect(nose, 15, nose + 3, 19, skin)
    if direction != 90:
        mouth_x = {0: 22, 180: 13, 270: 17}[direction]
        c.rect(mouth_x, 20, mouth_x + 6, 23 if mouth_open else 21, (120, 30, 30, 255))
    return c


def title_background(pictures):
    c = Canvas(*SCREEN, (0, 0, 0, 255))
    c.gradient(0, SCREEN[1], (30, 20, 70, 255), (160, 80, 60, 255))
    c.polygon([(0, 360), (180, 200), (330, 360)], (40, 30, 50, 255))
    c.polygon([(250, 360), (470, 170), (640, 330), (640, 360)], (50, 35, 60, 255))
    for left, top, icon in ((240, 150, "start"), (240, 230, "quit"), (240, 300, "savegames"),
                            (440, 300, "settings")):
        c.rect(left, top, left + 160, top + 50, (230, 200, 120, 255))
        c.rect(left + 4, top + 4, left + 156, top + 46, (90, 60, 40, 255))
        if icon == "savegames":
            for step in range(3):
                c.rect(left + 50 + step * 22, top + 14, left + 68 + step * 22, top + 36, (230, 200, 120, 255))
        elif icon == "settings":
            for step in range(3):  # three sliders
                c.rect(left + 40, top + 12 + step * 10, left + 120, top + 14 + step * 10, (230, 200, 120, 255))
                c.rect(left + 52 + step * 26, top + 9 + step * 10, left + 58 + step * 26, top + 17 + step * 10,
                       (230, 200, 120, 255))
        elif icon == "start":
            c.polygon([(left + 68, top + 12), (left + 96, top + 25), (left + 68, top + 38)], (230, 200, 120, 255))
        else:
            c.polygon([(left + 66, top + 12), (left + 94, top + 38), (left + 88, top + 40), (left + 60, top + 14)],
                      (230, 200, 120, 255))
            c.polygon([(left + 94, top + 14), (left + 66, top + 40), (left + 60, top + 38), (left + 88, top + 12)],
                      (230, 200, 120, 255))
    return pictures.save("title.png", c)


def savegames_background(pictures):
    """Frames around the three savegame areas and the five buttons with their signs."""
    c = Canvas(*SCREEN, (0, 0, 0, 255))
    c.gradient(0, SCREEN[1], (20, 30, 60, 255), (40, 60, 90, 255))
    gold, dark = (230, 200, 120, 255), (60, 50, 40, 255)
    for left, top, width, height in SAVEGAME_AREAS:
        c.rect(left - 3, top - 3, left + width + 3, top + height + 3, gold)
        c.rect(left, top, left + width, top + height, dark)
    for _, left, top, sign in SAVEGAME_BUTTONS:
        c.rect(left, top, left + 100, top + 44, gold)
        c.rect(left + 3, top + 3, left + 97, top + 41, (90, 60, 40, 255))
        cx, cy = left + 50, top + 22
        if sign == "up":
            c.polygon([(cx - 14, cy + 8), (cx, cy - 10), (cx + 14, cy + 8)], gold)
        elif sign == "down":
            c.polygon([(cx - 14, cy - 8), (cx, cy + 10), (cx + 14, cy - 8)], gold)
        elif sign == "save":
            c.rect(cx - 12, cy - 12, cx + 12, cy + 12, gold)
            c.rect(cx - 6, cy - 12, cx + 6, cy - 4, dark)
        elif sign == "load":
            c.rect(cx - 3, cy - 12, cx + 3, cy + 4, gold)
            c.polygon([(cx - 10, cy + 2), (cx, cy + 12), (cx + 10, cy + 2)], gold)
        else:
            c.polygon([(cx + 12, cy - 10), (cx - 12, cy), (cx + 12, cy + 10)], gold)
    return pictures.save("savegames.png", c)


def settings_background(pictures):
    """The settings screen: room for the list of display modes the script draws, and its two
    buttons with their signs."""
    c = Canvas(*SCREEN, (0, 0, 0, 255))
    c.gradient(0, SCREEN[1], (40, 30, 50, 255), (70, 50, 60, 255))
    gold = (230, 200, 120, 255)
    for _, left, top, sign in SETTINGS_BUTTONS:
        c.rect(left, top, left + 100, top + 44, gold)
        c.rect(left + 3, top + 3, left + 97, top + 41, (90, 60, 40, 255))
        cx, cy = left + 50, top + 22
        if sign == "window":
            c.rect(cx - 16, cy - 11, cx + 16, cy + 11, gold)
            c.rect(cx - 13, cy - 6, cx + 13, cy + 8, (90, 60, 40, 255))
        else:
            c.polygon([(cx + 12, cy - 10), (cx - 12, cy), (cx + 12, cy + 10)], gold)
    return pictures.save("settings.png", c)


def hall_background(pictures):
    c = Canvas(*SCREEN, (0, 0, 0, 255))
    c.gradient(0, 190, (90, 70, 60, 255), (120, 95, 75, 255))
    c.gradient(190, 300, (70, 50, 40, 255), (110, 80, 55, 255))
    c.rect(0, 300, 640, 360, (30, 25, 25, 255))
    c.rect(500, 70, 590, 200, (60, 35, 20, 255))  # the door, closed
    c.rect(510, 80, 580, 200, (100, 60, 30, 255))
    c.ellipse(570, 140, 4, 4, (220, 190, 80, 255))
    left, top = SCREEN_AT  # the screen's frame
    c.rect(left - 4, top - 4, left + SCREEN_SIZE[0] + 4, top + SCREEN_SIZE[1] + 4, (40, 40, 45, 255))
    c.rect(290, 120, 340, 250, (150, 140, 130, 255))  # a column in the middle of the floor
    c.ellipse(315, 250, 32, 10, (130, 120, 110, 255))
    return pictures.save("hall.png", c)


def garden_background(pictures):
    c = Canvas(*SCREEN, (0, 0, 0, 255))
    c.gradient(0, 170, (120, 170, 230, 255), (200, 220, 240, 255))
    c.gradient(170, 300, (60, 120, 50, 255), (90, 160, 70, 255))
    c.rect(0, 300, 640, 360, (30, 25, 25, 255))
    c.polygon([(560, 300), (600, 170), (620, 170), (640, 300)], (170, 150, 110, 255))  # road home
    c.rect(20, 80, 110, 210, (100, 60, 30, 255))  # the door back into the hall
    for x in (200, 330, 450):
        c.rect(x - 6, 110, x + 6, 190, (90, 60, 30, 255))
        c.ellipse(x, 100, 40, 34, (40, 110, 40, 255))
    return pictures.save("garden.png", c)


def loading_picture(pictures):
    c = Canvas(*SCREEN, (0, 0, 0, 255))
    c.gradient(0, SCREEN[1], (24, 12, 48, 255), (64, 32, 88, 255))
    c.rect(SCREEN[0] // 8, SCREEN[1] // 2 - 6, SCREEN[0] * 7 // 8, SCREEN[1] // 2 + 6, (200, 170, 90, 255))
    return pictures.save("loading.png", c)


def icon(pictures, name, shape, highlighted):
    """A 48x48 command icon; the highlighted form has a bright frame."""
    c = Canvas(48, 48, (60, 50, 45, 255))
    frame = (240, 210, 120, 255) if highlighted else (110, 95, 80, 255)
    for edge in ((0, 0, 48, 3), (0, 45, 48, 48), (0, 0, 3, 48), (45, 0, 48, 48)):
        c.rect(*edge, frame)
    ink = (240, 230, 210, 255)
    if shape == "walk":
        c.rect(14, 10, 22, 38, ink)
        c.rect(26, 14, 34, 40, ink)
    elif shape == "look":
        c.ellipse(24, 24, 16, 9, ink)
        c.ellipse(24, 24, 6, 6, (40, 40, 90, 255))
    elif shape == "take":
        for finger in ((12, 8, 17, 22), (19, 6, 24, 22), (26, 8, 31, 22), (12, 20, 36, 38)):
            c.rect(*finger, ink)
    elif shape == "use":
        c.polygon([(10, 34), (30, 12), (38, 20), (16, 40)], ink)
    elif shape == "talk":
        c.ellipse(24, 20, 16, 11, ink)
        c.polygon([(14, 28), (20, 28), (10, 40)], ink)
    return pictures.save(f"{name}.png", c)


def key_picture(pictures, name):
    c = Canvas(40, 24)
    gold = (230, 190, 60, 255)
    c.ellipse(8, 12, 7, 7, gold)
    c.ellipse(8, 12, 3, 3, (0, 0, 0, 0))
    for part in ((14, 10, 38, 14), (30, 14, 33, 20), (35, 14, 38, 18)):
        c.rect(*part, gold)
    return pictures.save(name, c)


def hall_lightmap(pictures):
    """A tenth of the hall's size: white light, dimming toward the left corner."""
    c = Canvas(64, 36, (255, 255, 255, 255))
    for x in range(12):
        level = 90 + x * 14
        c.rect(x, 0, x + 1, 36, (level, level, min(255, level + 30), 255))
    return pictures.save("hall-light.png", c)


def ring_picture(pictures):
    """The hotspot marker: a bright ring."""
    c = Canvas(24, 24)
    c.ellipse(12, 12, 11, 11, (255, 230, 90, 255))
    c.ellipse(12, 12, 8, 8, (0, 0, 0, 0))
    return pictures.save("ring.png", c)


def open_door_picture(pictures):
    c = Canvas(90, 130, (20, 15, 10, 255))
    c.rect(0, 0, 90, 10, (60, 35, 20, 255))
    c.polygon([(0, 10), (18, 20), (18, 130), (0, 130)], (100, 60, 30, 255))
    c.rect(24, 40, 90, 130, (90, 150, 70, 255))  # the garden seen through the doorway
    return pictures.save("door-open.png", c)


def interface_picture(pictures):
    c = Canvas(640, 60, (40, 32, 28, 235))
    c.rect(0, 0, 640, 3, (150, 120, 80, 255))
    for left in (400, 460):
        c.rect(left, 6, left + 48, 54, (90, 75, 60, 255))
        c.rect(left + 3, 9, left + 45, 51, (30, 25, 20, 255))
    return pictures.save("interface.png", c)


def arrow_picture(pictures, name, colour):
    """A pointer whose tip is the picture's top left corner, the cursor's hot spot."""
    c = Canvas(24, 24)
    c.polygon([(0, 0), (0, 20), (6, 15), (11, 23), (14, 21), (10, 14), (17, 14)], (20, 20, 20, 255))
    c.polygon([(2, 4), (2, 15), (6, 12), (11, 20), (12, 19), (8, 12), (12, 12)], colour)
    return pictures.save(name, c)


def dialog_picture(pictures):
    """The dialog's panel: opaque, over the command bar and its action text."""
    return pictures.save("dialog.png", Canvas(640, 84, (20, 20, 40, 255)))


def pane_pictures(pictures):
    """The credits pane: a framed background, a thumb, up and down buttons (brighter under the
    pointer); the inventory hint's frame; a white square that the vignette shader shades."""
    frame = Canvas(16, 16, (200, 170, 110, 255))
    frame.rect(3, 3, 13, 13, (30, 22, 40, 230))
    pictures.save("pane.png", frame)
    hint = Canvas(16, 16, (0, 0, 0, 0))
    hint.rect(0, 0, 16, 16, (230, 200, 120, 255))
    hint.rect(2, 2, 14, 14, (0, 0, 0, 0))
    pictures.save("hint-frame.png", hint)
    for name, colour in (("pane-thumb.png", (200, 170, 110, 255)), ("pane-thumb-hover.png", (250, 220, 150, 255))):
        thumb = Canvas(10, 16, colour)
        thumb.rect(2, 7, 8, 9, (90, 60, 40, 255))
        pictures.save(name, thumb)
    for name, up, colour in (("pane-up.png", True, (200, 170, 110, 255)),
                             ("pane-up-hover.png", True, (250, 220, 150, 255)),
                             ("pane-down.png", False, (200, 170, 110, 255)),
                             ("pane-down-hover.png", False, (250, 220, 150, 255))):
        arrow = Canvas(10, 10)
        arrow.polygon([(0, 9), (5, 1), (10, 9)] if up else [(0, 1), (10, 1), (5, 9)], colour)
        pictures.save(name, arrow)
    pictures.save("white.png", Canvas(64, 64, (255, 255, 255, 255)))


# The credits as the pane shows them: a heading and the lines below it.
CREDITS = ["A point-and-click demo", "", "Written by its own generator", "", "Pictures: drawn by shapes",
           "Music and sounds: synthesised", "Font: DejaVu Sans", "", "Hero, guard, hall and garden:",
           "all of them made up", "", "Scenes, dialogs, savegames,", "light maps, tiled maps,",
           "particles and a skeleton", "", "Thanks for playing!"]

# The game's script, run once at start-up. Line breaks are stored as "<br/>", as the editor does.
DEMO_SCRIPT = """-- The demo's own drawing, from Lua.
-- Whole literal paths: the build packs the files that a script's 'qelpath:' texts name.
local credits = nil

-- The credits pane of the title menu, left of its buttons.
function showCredits()
  credits = graphics.createTextScrollPane()
  credits.rect = {x = 24, y = 140, width = 196, height = 190}
  credits.padding = 8
  credits.bg = 'qelpath:pictures/pane.png'
  credits.bg9R = {x = 4, y = 4, width = 4, height = 4}
  credits.scroll = 'qelpath:pictures/pane-thumb.png'
  credits.scrollHover = 'qelpath:pictures/pane-thumb-hover.png'
  credits.scroll9R = {x = 0, y = 4, width = 0, height = 4}
  credits.scrollUp = 'qelpath:pictures/pane-up.png'
  credits.scrollUpHover = 'qelpath:pictures/pane-up-hover.png'
  credits.scrollDown = 'qelpath:pictures/pane-down.png'
  credits.scrollDownHover = 'qelpath:pictures/pane-down-hover.png'
  credits:addText(Texts['Credits heading'], Fonts.Speech, 0x40D0FF, 0, 0, '', {}, 1)
  credits:addText(Texts['Credits'], Fonts.Choice, -1, 4, 8, '', {})
  credits:show()
end

function hideCredits()
  if credits then credits:destroy() end
  credits = nil
end

-- The I key: a framed hint over the inventory places.
local hintShown = false
local hintFrame = graphics.loadFromFile('qelpath:pictures/hint-frame.png')
function drawInventoryHint()
  if not hintShown then return end
  graphics.drawGradient(382, 238, 246, 56, 0x604030, 0x181008, 0.9)
  graphics.drawSpriteWithNineRect(hintFrame, {x = 380, y = 236, width = 250, height = 60},
                                  {x = 4, y = 4, width = 4, height = 4})
  graphics.font = Fonts.Choice
  graphics.drawFont('Your things wait below:', 392, 244)
  graphics.drawFont('take them, then use them.', 392, 266)
end

-- The V key: the screen darkens towards its edges.
local vignetteOn = false
local vignette = nil
local screen = graphics.loadFromFile('qelpath:pictures/white.png')
function drawVignette()
  if not vignetteOn then return end
  if not vignette then
    vignette = shaderCompile(
      'attribute vec2 position; attribute vec2 uv; uniform mat4 mvp_mat; varying vec2 v_uv; ' ..
      'void main() { v_uv = uv; gl_Position = mvp_mat * vec4(position, 0.0, 1.0); }',
      'varying vec2 v_uv; ' ..
      'void main() { float d = distance(v_uv, vec2(0.5)); ' ..
      'gl_FragColor = vec4(0.0, 0.0, 0.0, 0.85 * smoothstep(0.3, 0.75, d)); }')
    screen.shaderSet = vignette
    screen.scaleX = 640 / 64
    screen.scaleY = 360 / 64
  end
  graphics.drawSprite(screen)
end

graphics.addDrawFunc('drawInventoryHint()', 1)
graphics.addDrawFunc('drawVignette()', 1)

-- The game's user folder, as the engine makes it for the company and the game's names.
local function userFolder()
  local base = os.getenv('XDG_DATA_HOME')
  if not base or base == '' then base = (os.getenv('HOME') or '.') .. '/.local/share' end
  return base .. '/Quelvarine/Demo/'
end

-- F12 takes a screenshot; the keys are not the game's then. Key codes are SDL's.
local F12 = 0x40000045
function demoKey(eventType, key, code, modifiers, isRepeat)
  if eventType ~= eEvtKeyDown or isRepeat then return false end
  if code == F12 then
    createScreenshot(userFolder() .. os.date('screenshot-%Y%m%d-%H%M%S.png'))
  elseif code == string.byte('v') then
    vignetteOn = not vignetteOn
  elseif code == string.byte('i') then
    hintShown = not hintShown
  else
    return false
  end
  return true
end
registerEventHandler('keyEvent', 'demoKey')

-- A savegame that does not load: the player is told so over the screen for a few seconds.
local loadFailedUntil = nil
function drawLoadFailed()
  if not loadFailedUntil then return end
  if os.time() > loadFailedUntil then
    loadFailedUntil = nil
    return
  end
  graphics.drawBox(150, 200, 340, 36, 0x181008, 0.9)
  graphics.font = Fonts.Choice
  graphics.drawFont('This savegame could not be loaded.', 320, 208, 1, 2)
end
graphics.addDrawFunc('drawLoadFailed()', 1)

function demoEngineEvent(name, data)
  if name == 'LoadingSavegameFailed' then
    print('savegame not loaded: ' .. data)
    loadFailedUntil = os.time() + 3
  end
end
registerEventHandler('engineEvent', 'demoEngineEvent')
"""


# Sparks rising from the hall's floor, previewed on the hall: the particle editor's own settings text.
FIRE_SETTINGS = (
    '{warmup=0,creationRate=100,maximum=2000,transferMode="add",images={"qelpath:pictures/spark.png",},'
    'imageChoice="rnd",'
    'emitter={emitterType="circle",center={320.000000,300.000000},length=0.000000,angle=0.000000,'
    'sizeX=0.000000,sizeY=0.000000,radius=40.000000,innerRadius=10.000000,duration=1.000000,loops=0,'
    'directionToRotation=false,directionToRotationOffset=0.000000,'
    'emissionDirection={0.000000,4.400000,-10000,0.000000,5.000000},'
    'visibility={0.000000,0.600000,-10000,0.000000,0.900000},velocity={0.000000,0.500000,-10000,0.000000,2.000000},'
    'life={0.000000,1.000000,-10000,0.000000,2.000000},size={0.000000,4.000000,-10000,0.000000,10.000000},'
    'spin={0.000000,0.000000,-10000,0.000000,0.000000},rotation={0.000000,0.000000,-10000,0.000000,6.280000},'
    'angularVelocity={0.000000,0.000000,-10000,0.000000,0.000000},'
    'motionRandomness={0.000000,0.000000,-10000,0.000000,0.000000},'
    'weight={0.000000,0.000000,-10000,0.000000,0.000000},velocityOverLife={0.000000,1.000000},'
    'angularVelocityOverLife={0.000000,1.000000},motionRandomnessOverLife={0.000000,1.000000},'
    'sizeOverLife={0.000000,1.000000},spinOverLife={0.000000,1.000000},weightOverLife={0.000000,1.000000},'
    'visibilityOverLife={0.000000,0.000000,0.100000,1.000000,0.900000,1.000000,1.000000,0.000000},'
    'numberOfEmitted={0.000000,3.000000},colorOverLife={0.000000,0x40a0ff,1.000000,0x2020c0}}}')


def particle_containers(project, pictures):
    spark = Canvas(16, 16)
    spark.ellipse(8, 8, 7, 7, (255, 255, 255, 255))
    pictures.save("spark.png", spark)
    fire = project.add(PARTICLE_CONTAINERS, "Fire").set(ParticleContainerSettings=FIRE_SETTINGS)
    fire.link("ParticleContainerPreviewScene", Ref(SCENES, HALL))
    project.game.links("GameParticleContainerLinks", [fire.ref], owned=True)


def demo_script(project, pictures):
    pane_pictures(pictures)
    script = project.add(SCRIPTS, "Drawing").set(ScriptType=1, ScriptScript=DEMO_SCRIPT.replace("\n", "<br/>"))
    project.game.links("GameScriptLinks", [script.ref], owned=True)


# ---- Sounds and font ------------------------------------------------------------------------

RATE = 22050


def write_wave(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def tone(frequency, seconds, volume=0.4):
    count = int(RATE * seconds)
    return [volume * math.sin(2 * math.pi * frequency * i / RATE) * min(1.0, (count - i) / 800) for i in range(count)]


def sounds(folder):
    """Two effects as WAV; a short melody looped as music, encoded as Ogg Vorbis."""
    os.makedirs(os.path.join(folder, "sounds"), exist_ok=True)
    write_wave(os.path.join(folder, "sounds", "pickup.wav"), tone(880, 0.08) + tone(1320, 0.12))
    write_wave(os.path.join(folder, "sounds", "door.wav"), tone(110, 0.25, 0.6) + tone(82, 0.35, 0.6))
    melody = []
    for note in (220, 277, 330, 440, 330, 277, 247, 294, 370, 294):
        melody += [a + b for a, b in zip(tone(note, 0.4, 0.25), tone(note / 2, 0.4, 0.15))]
    with tempfile.TemporaryDirectory() as scratch:
        raw = os.path.join(scratch, "theme.wav")
        write_wave(raw, melody)
        subprocess.run(["oggenc", "--quiet", "-o", os.path.join(folder, "sounds", "theme.ogg"), raw], check=True)


def intro_video(folder):
    """A moving test picture and a subtitle track per language, in Matroska. It is silent: the title's
    music plays on under it."""
    os.makedirs(os.path.join(folder, "videos"), exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        command = ["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                   f"testsrc2=s={SCREEN[0]}x{SCREEN[1]}:r=25:d={INTRO_SECONDS}"]
        for language, line in INTRO_SUBTITLES.items():
            srt = os.path.join(scratch, language + ".srt")
            with open(srt, "w", encoding="utf-8") as out:
                out.write(f"1\n00:00:00,200 --> 00:00:0{INTRO_SECONDS - 1},500\n{line}\n\n")
            command += ["-i", srt]
        command += ["-map", "0"]
        for index in range(len(INTRO_SUBTITLES)):
            command += ["-map", str(index + 1)]
        command += ["-c:v", "mpeg4", "-q:v", "6", "-c:s", "ass"]
        for index, language in enumerate(INTRO_SUBTITLES):
            command += [f"-metadata:s:s:{index}", f"language={language}"]
        command.append(os.path.join(folder, "videos", "intro.mkv"))
        subprocess.run(command, check=True)


def screen_movie(folder):
    """The hall screen's loop: a dot crossing a dark picture, over a low hum. The dot is small, so
    that pictures of the hall differ little whichever moment of the loop they show."""
    width, height = SCREEN_SIZE
    frames = f"s={width}x{height}:r=25:d={SCREEN_SECONDS}"
    crossing = f"{(width - 4) / SCREEN_SECONDS:.1f}"
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"color=c=0x203048:{frames}",
                    "-f", "lavfi", "-i", f"color=c=0xffe060:s=4x4:r=25:d={SCREEN_SECONDS}",
                    "-f", "lavfi", "-i", f"sine=frequency=110:duration={SCREEN_SECONDS}",
                    "-filter_complex", f"[0][1]overlay=x='t*{crossing}':y={height // 2 - 2}:eval=frame[v]",
                    "-map", "[v]", "-map", "2", "-c:v", "mpeg4", "-q:v", "2", "-c:a", "libvorbis",
                    os.path.join(folder, "videos", "screen.mkv")], check=True)


def font(folder):
    os.makedirs(os.path.join(folder, "fonts"), exist_ok=True)
    shutil.copyfile(FONT_SOURCE, os.path.join(folder, "fonts", os.path.basename(FONT_SOURCE)))


INTRO_SCRIPT = """-- The demo's scripts: the settings screen's list, the savegame menu's frame, the pause
-- key, the door's rumble and the achievement of the finished game.
local intro = {}

-- The settings screen lists the display modes the player could switch to, the first ones that
-- fit above its buttons.
local OPTIONS_DRAW = "intro.drawOptions()"
local SHOWN_MODES = 9
local optionsModes = nil

function intro.drawOptions()
    local shown = math.min(#optionsModes, SHOWN_MODES)
    graphics.drawBox(160, 30, 320, 22 * (shown + 1) + 16, 0x302010, 0.85)
    if Fonts and Fonts.Speech then
        graphics.font = Fonts.Speech
    end
    graphics.drawFont("Display modes", 320, 38, 1, 2)
    for i = 1, shown do
        graphics.drawFont(optionsModes[i], 320, 38 + 22 * i, 1, 2)
    end
end

-- The savegame menu frames the area of the savegame that was clicked, from the menu's own
-- selection and scrolling.
local SAVEGAME_DRAW = "intro.drawSavegameFrame()"
local SAVEGAME_AREAS = {{40, 80}, {240, 80}, {440, 80}}
local AREA_WIDTH, AREA_HEIGHT, FRAME = 160, 90, 3

function intro.drawSavegameFrame()
    local selected, first = system.selectedSavegame, system.savegamesScrollPos
    if not selected or not first then return end
    local area = SAVEGAME_AREAS[selected - first + 1]
    if not area then return end
    local x, y = area[1] - 2 * FRAME, area[2] - 2 * FRAME
    local width, height = AREA_WIDTH + 4 * FRAME, AREA_HEIGHT + 4 * FRAME
    graphics.drawBox(x, y, width, FRAME, 0xFFFFFF, 1)
    graphics.drawBox(x, y + height - FRAME, width, FRAME, 0xFFFFFF, 1)
    graphics.drawBox(x, y, FRAME, height, 0xFFFFFF, 1)
    graphics.drawBox(x + width - FRAME, y, FRAME, height, 0xFFFFFF, 1)
end

function intro.frameSavegame(on)
    if on then
        graphics.addDrawFunc(SAVEGAME_DRAW, 1)
    else
        graphics.removeDrawFunc(SAVEGAME_DRAW)
    end
end

function intro.options()
    if optionsModes then
        optionsModes = nil
        graphics.removeDrawFunc(OPTIONS_DRAW)
        print("options closed")
        return nil
    end
    optionsModes = system.getDisplayModes()
    graphics.addDrawFunc(OPTIONS_DRAW, 1)
    print("options: " .. #optionsModes .. " display modes: " .. table.concat(optionsModes, ", "))
    return optionsModes
end

local pausedByScript = false

-- Pauses the running actions, animations and sounds, or resumes them; what a script paused
-- stays paused when the window loses and regains the focus.
function intro.togglePause()
    pausedByScript = not pausedByScript
    if pausedByScript then
        system.pauseCurrentActions()
        system.pauseCurrentAnimations()
        system.pauseAudio()
    else
        system.resumeAllActions()
        system.resumeAllAnimations()
        system.resumeAudio()
    end
    print(pausedByScript and "paused by script" or "resumed by script")
    return pausedByScript
end

-- The door's weight in the player's hands, when a gamepad is there.
function intro.doorOpened()
    if system.controllerCount() > 0 then
        return startHapticRumble(100, 50, 400)
    end
    return false
end

function intro.finished()
    local services = getProperty("steam_initialized") or getProperty("galaxy_initialized")
        or getProperty("eos_initialized")
    if not services then
        print("no game-client service")
        return false
    end
    return setGameClientAchievement("DEMO_FINISHED")
end

return intro
"""


def scripts(folder):
    """The Lua module the start action requires; the build packs its folder with the game."""
    os.makedirs(os.path.join(folder, "scripts"), exist_ok=True)
    with open(os.path.join(folder, "scripts", "intro.lua"), "w", encoding="utf-8", newline="\n") as out:
        out.write(INTRO_SCRIPT)


# ---- Game content ---------------------------------------------------------------------------

def languages(project):
    project.add(LANGUAGES, "English", ENGLISH)


WHITE, YELLOW = 0xFFFFFF, 0x40D0FF  # red in the low byte


def fonts(project):
    """Speech, and the dialog's choices: plain, and yellow under the pointer."""
    for id, name, size, colour in ((SPEECH_FONT, "Speech", 18.0, WHITE), (CHOICE_FONT, "Choice", 16.0, WHITE),
                                   (CHOSEN_FONT, "Chosen", 16.0, YELLOW)):
        project.add(FONTS, name, id).set(FontTrueTypeFont=True, FontTrueTypeFontPath=FONT_PATH, FontSize=size,
                                         FontColor=colour, FontBorder=True, FontBorderColor=0, FontBorderSize=2.0)


def loading(project, pictures):
    project.add(LOADINGS, "Loading", 0).sprite("LoadingSprite", loading_picture(pictures))


def cursors(project, pictures):
    """One pointer: bright over something to act on, plain elsewhere."""
    cursor = project.add(CURSORS, "Arrow", ARROW)
    for field, name, colour in (("CursorActiveAnimation", "cursor-active.png", (250, 220, 110, 255)),
                                ("CursorInactiveAnimation", "cursor.png", (240, 240, 240, 255))):
        shape = project.add(ANIMATIONS, name).sprites("AnimationSprites", [arrow_picture(pictures, name, colour)])
        cursor.link(field, shape.ref, owned=True)
    return cursor.ref


def commands_interface(project, pictures):
    """The command bar at the bottom: five commands and two inventory places."""
    buttons = []
    for index, (id, name, shape, command_type, use) in enumerate((
            (WALK, "Walk to", "walk", NORMAL_COMMAND, OBJECTS_ONLY),
            (LOOK, "Look at", "look", NORMAL_COMMAND, OBJECTS_AND_CHARACTERS),
            (TAKE, "Take", "take", NORMAL_COMMAND, OBJECTS_ONLY),
            (USE, "Use", "use", COMBINED_COMMAND, OBJECTS_AND_CHARACTERS),
            (TALK, "Talk to", "talk", NORMAL_COMMAND, CHARACTERS_ONLY))):
        left = 10 + index * 56
        button = project.add(BUTTONS, name, id).set(ButtonType=COMMAND, ButtonCommandType=command_type,
                                                    ButtonUse=use)
        button.link("ButtonCursor", Ref(CURSORS, ARROW))
        button.link("ButtonName", project.text(name), owned=True)
        button.link("ButtonConjunction", project.text("with"), owned=True)
        button.link("ButtonActiveSprite", project.picture(name, icon(pictures, shape + "-active", shape, True),
                                                          left, 306), owned=True)
        button.link("ButtonInactiveSprite", project.picture(name, icon(pictures, shape, shape, False), left, 306),
                    owned=True)
        button.points("ButtonPolygon", [(left, 306), (left + 48, 306), (left + 48, 354), (left, 354)])
        buttons.append(button.ref)
    for index, left in enumerate((400, 460)):
        place = project.add(BUTTONS, f"Inventory {index + 1}").set(ButtonType=PLACEHOLDER)
        place.points("ButtonPolygon", [(left, 306), (left + 48, 306), (left + 48, 354), (left, 354)])
        buttons.append(place.ref)
    interface = project.add(INTERFACES, "Commands", COMMANDS_INTERFACE).set(InterfaceShowAlways=True)
    interface.sprite("InterfaceSprite", interface_picture(pictures), 0, 300)
    interface.links("InterfaceButtons", buttons, owned=True)
    interface.link("InterfaceStandardCommand", Ref(BUTTONS, WALK))
    interface.link("InterfaceActionTextFont", Ref(FONTS, SPEECH_FONT))
    interface.rect("InterfaceActionTextRect", 0, 276, 639, 298)
    interface.set(InterfaceDrawActionText=True)
    return interface.ref


def animation(project, pictures, name, direction, frames, pause):
    paths = [pictures.save(f"{name}-{index}.png", canvas) for index, canvas in enumerate(frames)]
    result = project.add(ANIMATIONS, name.rsplit("-", 1)[-1]).set(AnimationDirection=direction, AnimationPause=pause)
    result.sprites("AnimationSprites", paths)
    result.point("AnimationCenter", *FEET)  # the point that stands on the character's position
    return result.ref


def outfit(project, pictures, character, name, palette):
    """An outfit with walk, standing and talk animations in the four directions."""
    prefix = f"{character}-{name}".lower()
    walk, standing, talk = [], [], []
    for direction, side in DIRECTIONS:
        walk.append(animation(project, pictures, f"{prefix}-walk-{side}", direction,
                              [draw_figure(palette, direction, step, False) for step in range(4)], 120))
        standing.append(animation(project, pictures, f"{prefix}-stand-{side}", direction,
                                  [draw_figure(palette, direction, 0, False)], 200))
        talk.append(animation(project, pictures, f"{prefix}-talk-{side}", direction,
                              [draw_figure(palette, direction, 0, mouth) for mouth in (True, False)], 150))
    result = project.add(OUTFITS, name).set(OutfitCharacterSpeed=350)
    result.links("OutfitWalkAnimations", walk, owned=True)
    result.links("OutfitStandingAnimations", standing, owned=True)
    result.links("OutfitTalkAnimations", talk, owned=True)
    return result.ref


def comment_set(project):
    """What the hero says when a command finds nothing to do."""
    entries = []
    for command, line in ((LOOK, "Nothing special."), (TAKE, "I can't take that."),
                          (USE, "That doesn't work."), (TALK, "It doesn't answer.")):
        entry = project.add(COMMENT_SET_ENTRIES, line)
        entry.link("CommentSetEntryText", project.text(line), owned=True)
        entry.link("CommentSetEntryCommand", Ref(BUTTONS, command))
        entries.append(entry.ref)
    return project.add(COMMENT_SETS, "Comments").links("CommentSetEntries", entries, owned=True).ref


def stand(character, scene, position):
    """Where the running game finds the character at its start: the scene and position it
    stands at (the start scene and position are what the editor shows)."""
    character.link("CharacterScene", Ref(SCENES, scene))
    character.point("CharacterPosition", *position)


def hero(project, pictures, interface, dialogs):
    everyday = outfit(project, pictures, "hero", "Everyday", ((240, 200, 170, 255), (60, 110, 180, 255),
                                                              (50, 50, 70, 255), (90, 50, 20, 255)))
    coat = outfit(project, pictures, "hero", "Coat", ((240, 200, 170, 255), (140, 40, 40, 255),
                                                      (50, 50, 70, 255), (90, 50, 20, 255)))
    character = project.add(CHARACTERS, "Hero", HERO).set(CharacterScale=True, CharacterDialogVerticalSpace=6)
    character.link("CharacterName", project.text("Hero"), owned=True)
    character.links("CharacterOutfits", [everyday, coat], owned=True)
    character.link("CharacterCurrentOutfit", everyday)
    comments = comment_set(project)
    character.links("CharacterCommentSets", [comments], owned=True)
    character.link("CharacterCurrentCommentSet", comments)
    character.link("CharacterFont", Ref(FONTS, SPEECH_FONT))
    character.links("CharacterInterfaces", [interface])
    character.links("CharacterDialogs", dialogs, owned=True)
    character.link("CharacterActiveDialogFont", Ref(FONTS, CHOSEN_FONT))
    character.link("CharacterInactiveDialogFont", Ref(FONTS, CHOICE_FONT))
    character.rect("CharacterDialogArea", 10, 284, 629, 359)
    character.sprite("CharacterDialogSprite", dialog_picture(pictures), 0, 276)
    character.link("CharacterStartScene", Ref(SCENES, HALL))
    character.point("CharacterStartPos", 120, 280)
    stand(character, HALL, (120, 280))
    return coat  # the outfit the hero changes into at the end


GARDENER_MODEL, GARDENER_TEXTURE = "models\\gardener.gltf", "models\\gardener.png"
# Where the gardener stands when the garden is entered, and where he walks then.
GARDENER_START, GARDENER_SPOT = (450, 236), (492, 262)


def gltf_buffer():
    """Accessors over one embedded buffer: add(format, rows, type, component) answers an index."""
    data, views, accessors = bytearray(), [], []

    def add(fmt, rows, kind, component, bounds=False):
        while len(data) % 4:
            data.append(0)
        start = len(data)
        for row in rows:
            data.extend(struct.pack("<" + fmt, *(row if isinstance(row, (list, tuple)) else [row])))
        views.append({"buffer": 0, "byteOffset": start, "byteLength": len(data) - start})
        accessor = {"bufferView": len(views) - 1, "componentType": component, "count": len(rows), "type": kind}
        if bounds:
            columns = list(zip(*[r if isinstance(r, (list, tuple)) else [r] for r in rows]))
            accessor.update(min=[min(c) for c in columns], max=[max(c) for c in columns])
        accessors.append(accessor)
        return len(accessors) - 1

    def finish(body):
        uri = "data:application/octet-stream;base64," + base64.b64encode(data).decode()
        body.update(asset={"version": "2.0"}, bufferViews=views, accessors=accessors,
                    buffers=[{"byteLength": len(data), "uri": uri}])
        return body

    return add, finish


def textured_box(low, high, bone, u0, u1):
    """A box's 24 corners (four a face, with the face's normal), texture coordinates across
    [u0, u1], all on one bone; and its 36 indices counted from 0."""
    faces = [((0, 1), 2, 1), ((0, 1), 2, -1), ((2, 1), 0, 1), ((2, 1), 0, -1), ((0, 2), 1, 1), ((0, 2), 1, -1)]
    corners = []
    for (a, b), axis, sign in faces:
        for ua, vb in ((0, 0), (1, 0), (1, 1), (0, 1)):
            point, normal = [0.0] * 3, [0.0] * 3
            point[a] = (low, high)[ua][a]
            point[b] = (low, high)[vb][b]
            point[axis] = high[axis] if sign > 0 else low[axis]
            normal[axis] = float(sign)
            corners.append((tuple(point), tuple(normal), (u0 + (u1 - u0) * ua, 1.0 - vb), bone))
    indices = []
    for face, (_, _, sign) in enumerate(faces):
        quad = [face * 4 + i for i in (0, 1, 2, 3)]
        winding = (0, 1, 2, 0, 2, 3) if sign > 0 else (0, 2, 1, 0, 3, 2)
        indices += [quad[i] for i in winding]
    return corners, indices


def turn(axis, degrees):
    half = math.radians(degrees) / 2
    quaternion = [0.0, 0.0, 0.0, math.cos(half)]
    quaternion["xyz".index(axis)] = math.sin(half)
    return tuple(quaternion)


def gardener_model(folder):
    """The gardener, a glTF model of three textured boxes on two bones: legs and body on the hips,
    the head on the neck. Animation 0 (idle) stands still for four seconds, then breathes, lifting
    the hips a little (still at first, so that pictures taken as he stops agree); animation 1 (walk)
    rocks the hips and nods. Its texture: a green coat on the left half, the face on the right."""
    os.makedirs(os.path.join(folder, "models"), exist_ok=True)
    texture = Canvas(16, 16, (40, 120, 70, 255))
    texture.rect(0, 6, 8, 8, (200, 170, 60, 255))  # a belt
    texture.rect(8, 0, 16, 16, (230, 190, 150, 255))
    texture.rect(9, 5, 11, 7, (20, 20, 30, 255))
    texture.rect(13, 5, 15, 7, (20, 20, 30, 255))
    texture.rect(8, 0, 16, 3, (110, 60, 20, 255))
    texture.save(os.path.join(folder, "models", "gardener.png"))
    corners, indices = [], []
    for low, high, bone, u0, u1 in (((-0.3, 0.0, -0.2), (0.3, 0.9, 0.2), 0, 0.0, 0.5),
                                    ((-0.4, 0.9, -0.25), (0.4, 1.7, 0.25), 0, 0.0, 0.5),
                                    ((-0.25, 1.75, -0.25), (0.25, 2.25, 0.25), 1, 0.5, 1.0)):
        box_corners, box_indices = textured_box(low, high, bone, u0, u1)
        indices += [len(corners) + i for i in box_indices]
        corners += box_corners
    add, finish = gltf_buffer()
    floats, shorts, ints = 5126, 5123, 5125
    primitive = {"attributes": {
        "POSITION": add("3f", [c[0] for c in corners], "VEC3", floats, True),
        "NORMAL": add("3f", [c[1] for c in corners], "VEC3", floats),
        "TEXCOORD_0": add("2f", [c[2] for c in corners], "VEC2", floats),
        "JOINTS_0": add("4H", [(c[3], 0, 0, 0) for c in corners], "VEC4", shorts),
        "WEIGHTS_0": add("4f", [(1.0, 0, 0, 0)] * len(corners), "VEC4", floats)},
        "indices": add("I", indices, "SCALAR", ints), "material": 0}
    identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]
    inverse = add("16f", [identity, identity[:13] + [-1.7, 0, 1]], "MAT4", floats)

    def animation(name, seconds, channels):
        samplers, targets = [], []
        for node, path, keys in channels:
            times = add("f", [seconds * i / (len(keys) - 1) for i in range(len(keys))], "SCALAR", floats, True)
            size = len(keys[0])
            samplers.append({"input": times, "output": add(f"{size}f", keys, f"VEC{size}", floats)})
            targets.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        return {"name": name, "samplers": samplers, "channels": targets}

    model = finish({
        "scene": 0, "scenes": [{"nodes": [0, 1]}],
        "nodes": [{"name": "gardener", "mesh": 0, "skin": 0}, {"name": "hips", "children": [2]},
                  {"name": "neck", "translation": [0, 1.7, 0]}],
        "meshes": [{"name": "gardener", "primitives": [primitive]}],
        "skins": [{"joints": [1, 2], "inverseBindMatrices": inverse, "skeleton": 1}],
        "images": [{"uri": "gardener.png"}], "textures": [{"source": 0}],
        "materials": [{"name": "coat", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
        "animations": [
            animation("idle", 6.0, [(1, "translation", [(0, 0, 0)] * 6 + [(0, 0.015, 0), (0, 0, 0)])]),
            animation("walk", 0.8, [(1, "rotation", [turn("z", a) for a in (-5, 5, -5)]),
                                    (2, "rotation", [turn("x", a) for a in (0, 8, 0)])])],
    })
    with open(os.path.join(folder, "models", "gardener.gltf"), "w", newline="\n") as out:
        json.dump(model, out)
    return GARDENER_MODEL


def model_outfit(project, name, model, texture):
    """An outfit drawn by a 3D model: standing and talking play its animation 0, walking its
    animation 1, in every direction, sliding by time; a blob shadow and a dark outline, no ambient
    occlusion."""
    result = project.add(OUTFITS, name).set(
        OutfitCharacterSpeed=350, OutfitSlideWalkAnimation=True, OutfitModel=model, OutfitModelScaleFactor=18,
        OutfitCameraAngle=10, OutfitCameraHeight=0, OutfitLightPosX=2.0, OutfitLightPosY=-3.0, OutfitLightPosZ=4.0,
        OutfitLightColor=0xC0C0C0, OutfitAmbientLightColor=0x606060, OutfitModelShadow=1,
        OutfitModelShadowVisibility=60, OutfitModelShowOutline=True, OutfitModelOutlineColor=0x202020,
        OutfitModelOutlineWidth=3, OutfitModelAmbientOcclusion=0)
    result.paths("OutfitModelTextures", [texture])
    for field, index in (("OutfitWalkAnimations", 1), ("OutfitStandingAnimations", 0), ("OutfitTalkAnimations", 0)):
        made = [project.add(ANIMATIONS, ("idle", "walk")[index]).set(
            AnimationDirection=direction, AnimationModelAnimIndex=index, AnimationNumberOfLoops=0).ref
            for direction, _ in DIRECTIONS]
        result.links(field, made, owned=True)
    return result.ref


def gardener(project, folder):
    """The gardener in the garden, a 3D figure: when the garden is entered he walks to his spot;
    looked at, he turns and walks back and forth."""
    overalls = model_outfit(project, "Overalls", gardener_model(folder), GARDENER_TEXTURE)
    character = project.add(CHARACTERS, "Gardener", GARDENER)
    character.link("CharacterName", project.text("Gardener"), owned=True)
    character.links("CharacterOutfits", [overalls], owned=True)
    character.link("CharacterCurrentOutfit", overalls)
    character.link("CharacterFont", Ref(FONTS, SPEECH_FONT))
    character.link("CharacterStartScene", Ref(SCENES, GARDEN))
    character.point("CharacterStartPos", *GARDENER_START)
    stand(character, GARDEN, GARDENER_START)
    look = project.action("Look at the gardener", BY_COMMAND, [
        say("Mind the lawn.", GARDENER),
        (CHARACTER_GOTO_XY, dict(link=Ref(CHARACTERS, GARDENER), value=GARDENER_START[0],
                                 alt_value=GARDENER_START[1], alt_value2=1)),
        (CHARACTER_GOTO_XY, dict(link=Ref(CHARACTERS, GARDENER), value=GARDENER_SPOT[0],
                                 alt_value=GARDENER_SPOT[1], alt_value2=1))], command=LOOK)
    character.links("CharacterActions", [look], owned=True)
    return character


GUARD_SKELETON = "pictures\\guard.json"


def guard_skeleton(pictures):
    """The guard as a skeleton of the older file version, facing left: legs, body, head and an arm
    on bones, with its atlas in the older syntax and one page. Standing he breathes and his arm
    sways; talking he nods; walking his arm swings wider."""
    skin, shirt, trousers, hair = (200, 160, 130, 255), (50, 80, 50, 255), (40, 40, 40, 255), (30, 30, 30, 255)
    page = Canvas(64, 64)
    page.rect(0, 0, 6, 26, trousers)  # legs: 14 x 26 at (0, 0)
    page.rect(8, 0, 14, 26, trousers)
    page.rect(16, 0, 36, 28, shirt)  # body: 20 x 28 at (16, 0)
    page.rect(22, 0, 30, 3, skin)
    page.ellipse(48, 11, 10, 10, skin)  # head: 22 x 22 at (38, 0), facing left
    page.rect(39, 0, 60, 5, hair)
    page.rect(55, 0, 59, 12, hair)
    page.rect(42, 8, 45, 11, (20, 20, 30, 255))
    page.rect(38, 11, 40, 15, skin)
    page.rect(41, 15, 47, 17, (120, 30, 30, 255))
    page.rect(0, 32, 6, 18 + 32, shirt)  # arm: 6 x 24 at (0, 32), the hand below
    page.rect(0, 50, 6, 56, skin)
    pictures.save("guard.png", page)
    regions = [("legs", 0, 0, 14, 26), ("body", 16, 0, 20, 28), ("head", 38, 0, 22, 22), ("arm", 0, 32, 6, 24)]
    with open(os.path.join(pictures.folder, "pictures", "guard.atlas"), "w", newline="\n") as atlas:
        atlas.write("\nguard.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n")
        for name, x, y, width, height in regions:
            atlas.write(f"{name}\n  rotate: false\n  xy: {x}, {y}\n  size: {width}, {height}\n"
                        f"  orig: {width}, {height}\n  offset: 0, 0\n  index: -1\n")

    def swing(bone, kind, keys):
        return {bone: {kind: [dict(time=t, **{("angle" if kind == "rotate" else "y"): v}) for t, v in keys]}}

    skeleton = {
        "skeleton": {"hash": "guard", "spine": "3.8.99", "width": 22, "height": 76},
        "bones": [{"name": "root"}, {"name": "torso", "parent": "root", "y": 26},
                  {"name": "neck", "parent": "torso", "y": 28}, {"name": "shoulder", "parent": "torso", "y": 25}],
        "slots": [{"name": "legs", "bone": "root", "attachment": "legs"},
                  {"name": "body", "bone": "torso", "attachment": "body"},
                  {"name": "head", "bone": "neck", "attachment": "head"},
                  {"name": "arm", "bone": "shoulder", "attachment": "arm"}],
        "skins": {"default": {
            "legs": {"legs": {"y": 13, "width": 14, "height": 26}},
            "body": {"body": {"y": 14, "width": 20, "height": 28}},
            "head": {"head": {"y": 10, "width": 22, "height": 22}},
            "arm": {"arm": {"y": -10, "width": 6, "height": 24}}}},
        "animations": {
            "idle": {"bones": {**swing("torso", "translate", [(0, 0), (0.8, 1.5), (1.6, 0)]),
                               **swing("shoulder", "rotate", [(0, -6), (0.8, 8), (1.6, -6)])}},
            "talk": {"bones": {**swing("neck", "rotate", [(0, 0), (0.15, -10), (0.3, 0)]),
                               **swing("shoulder", "rotate", [(0, 0), (0.15, 20), (0.3, 0)])}},
            "walk": {"bones": {**swing("shoulder", "rotate", [(0, -25), (0.24, 25), (0.48, -25)]),
                               **swing("torso", "translate", [(0, 0), (0.12, 2), (0.24, 0), (0.36, 2), (0.48, 0)])}},
        },
    }
    with open(os.path.join(pictures.folder, "pictures", "guard.json"), "w", newline="\n") as out:
        json.dump(skeleton, out, indent=1)
    return GUARD_SKELETON


def skeleton_outfit(project, name, file):
    """An outfit whose walk, standing and talk animations are the skeleton file's walk, idle and
    talk in every direction; the skeleton's root stands on the character's position."""
    kinds = {"OutfitWalkAnimations": "walk", "OutfitStandingAnimations": "idle", "OutfitTalkAnimations": "talk"}
    result = project.add(OUTFITS, name).set(OutfitCharacterSpeed=350)
    result.paths("OutfitModelFiles", [file])
    for field, model_name in kinds.items():
        made = [project.add(ANIMATIONS, model_name).set(AnimationDirection=direction, AnimationModelFile=file,
                                                        AnimationModelName=model_name, AnimationNumberOfLoops=0).ref
                for direction, _ in DIRECTIONS]
        result.links(field, made, owned=True)
    return result.ref


def guard(project, pictures):
    uniform = skeleton_outfit(project, "Uniform", guard_skeleton(pictures))
    character = project.add(CHARACTERS, "Guard", GUARD).set(CharacterScale=True)
    character.link("CharacterName", project.text("Guard"), owned=True)
    character.links("CharacterOutfits", [uniform], owned=True)
    character.link("CharacterCurrentOutfit", uniform)
    character.link("CharacterFont", Ref(FONTS, SPEECH_FONT))
    character.link("CharacterStartScene", Ref(SCENES, HALL))
    character.point("CharacterStartPos", 440, 270)
    stand(character, HALL, (440, 270))
    # Who talks to the guard stands left of him, facing right.
    character.point("CharacterActionDestPosition", 380, 272)
    character.set(CharacterActionDestDirection=0)
    talk = project.action("Talk to the guard", BY_COMMAND, [
        say("Hello there!", HERO),
        say("<#ffd040>Halt!</#> Nobody passes this door.<p800ms> Unless they have the key.", GUARD),
        (START_DIALOG, dict(link=Ref(DIALOGS, GUARD_DIALOG))),
    ], command=TALK)
    look = project.action("Look at the guard", BY_COMMAND, [say("He guards the door. Or the column.", HERO)],
                          command=LOOK)
    character.links("CharacterActions", [talk, look], owned=True)
    return character


def dialog_part(project, choice, action_parts, remove=False, ending=STAY, next_dialog=None):
    part = project.add(DIALOG_PARTS, choice).set(DialogPartRemove=remove, DialogPartReturn=ending)
    part.link("DialogPartText", project.text(choice), owned=True)
    if action_parts:
        part.link("DialogPartAction", project.action(choice, CALLED, action_parts), owned=True)
    if next_dialog is not None:
        part.link("DialogPartNextDialog", next_dialog, owned=True)
    return part.ref


def guard_dialog(project):
    """Three choices: one used once, one leading to a sub-dialog, one ending the talk."""
    garden = project.add(DIALOGS, "Garden", GARDEN_DIALOG)
    garden.links("DialogDialogParts", [
        dialog_part(project, "What grows there?", [say("Apples. And <h#ff4040>trouble</h>.", GUARD)]),
        dialog_part(project, "Let's talk about something else.", [], ending=BACK),
    ], owned=True)
    main = project.add(DIALOGS, "Guard", GUARD_DIALOG)
    main.links("DialogDialogParts", [
        dialog_part(project, "Who are you?", [say("The guard.<p600ms> Obviously.", GUARD)], remove=True),
        dialog_part(project, "What is behind the door?",
                    [say("The <#80ff80>garden</#>. Want to hear about it?", GUARD)], next_dialog=garden.ref),
        dialog_part(project, "Goodbye.", [say("Move along.", GUARD)], ending=END),
    ], owned=True)
    return main.ref


def way_system(project, name, border, points):
    """A walkable area (polygons joined by the break point; holes follow the outer one) and its
    way points, each (x, y, scale percent), joined in a chain."""
    system = project.add(WAY_SYSTEMS, name)
    flat = []
    for polygon in border:
        if flat:
            flat.append(POLYGON_BREAK)
        flat += polygon
    system.points("WaySystemBorder", flat)
    system.set(WaySystemScaleInterpolation=SCALE_BY_HEIGHT)
    made = [project.add(POINTS, f"{name} {index}").set(PointSize=size).point("PointPosition", x, y)
            for index, (x, y, size) in enumerate(points)]
    for index, point in enumerate(made):
        neighbours = [made[i].ref for i in (index - 1, index + 1) if 0 <= i < len(made)]
        point.links("PointRelations", neighbours)
    system.links("WaySystemPoints", [point.ref for point in made], owned=True)
    return system.ref


def scene_object(project, name, position, direction, polygon, actions, sprite=None, condition=None, snoop=None):
    """snoop: (animation picture, x, y) shown over the object when the hotspots are shown."""
    obj = project.add(OBJECTS, name).set(ObjectDirection=direction)
    if snoop is not None:
        picture, x, y = snoop
        ring = project.add(ANIMATIONS, f"{name} ring").set(AnimationNumberOfLoops=0, AnimationPause=100).sprites(
            "AnimationSprites", [picture])
        obj.links("ObjectAnimations", [ring.ref], owned=True)
        obj.link("ObjectSnoopAnimation", ring.ref)
        obj.point("ObjectSnoopAnimationPos", x, y)
    obj.link("ObjectName", project.text(name), owned=True)
    obj.point("ObjectPosition", *position)
    if polygon:
        obj.points("ObjectPolygon", polygon)
    if sprite is not None:
        obj.link("ObjectSprite", sprite, owned=True)
    if condition is not None:
        obj.link("ObjectCondition", condition)
    if actions:
        obj.links("ObjectActions", actions, owned=True)
    return obj.ref


def box(left, top, right, bottom):
    return [(left, top), (right, top), (right, bottom), (left, bottom)]


def condition(project, name, id, value):
    return project.add(CONDITIONS, name, id).set(ConditionIsVariable=True, ConditionValue=value).ref


def new_scene(project, id, name, background):
    """A scene; the title starts the music, the others continue it."""
    scene = project.add(SCENES, name, id).set(SceneBackgroundMusic=MUSIC_PATH, SceneContinueMusic=id != TITLE)
    scene.sprite("SceneSprite", background)
    scene.link("SceneName", project.text(name), owned=True)
    return scene


def title_scene(project, pictures):
    scene = new_scene(project, TITLE, "Title", title_background(pictures)).set(SceneIsMenu=True)
    scene.link("SceneCursor", Ref(CURSORS, ARROW))
    # The game's script shows the credits pane while the title is shown.
    scene.links("SceneActions", [
        project.action("Credits shown", AT_BEGINNING_OF_SCENE, [(EXECUTE_SCRIPT, dict(script="showCredits()"))]),
        project.action("Credits hidden", AT_END_OF_SCENE, [(EXECUTE_SCRIPT, dict(script="hideCredits()"))]),
    ], owned=True)
    # The menus go back to the title until the game has started.
    scene.links("SceneConditions", [condition(project, "In the game", IN_THE_GAME, False)], owned=True)
    start = project.action("Start", LEFT_CLICK_NOW, [(SET_CONDITION, dict(link=Ref(CONDITIONS, IN_THE_GAME), value=0)),
                                                     (SHOW_CHARACTER, dict(link=Ref(CHARACTERS, HERO)))])
    savegames = project.action("Savegames", LEFT_CLICK_NOW, [(SHOW_SCENE, dict(link=Ref(SCENES, SAVEGAMES), value=0))])
    settings = project.action("Settings", LEFT_CLICK_NOW, [(SHOW_SCENE, dict(link=Ref(SCENES, SETTINGS), value=0))])
    quit = project.action("Quit", LEFT_CLICK_NOW, [(QUIT_GAME, {})])
    # The credits pane's texts are the names of two objects without picture or area: every text
    # has an owner, and these are neither drawn nor clicked.
    credits = [project.add(OBJECTS, name).link("ObjectName", project.text(text, name), owned=True).ref
               for name, text in (("Credits heading", "Credits"), ("Credits", "<br/>".join(CREDITS)))]
    scene.links("SceneObjects", [
        scene_object(project, "Start", (320, 175), 270, box(240, 150, 400, 200), [start]),
        scene_object(project, "Quit", (320, 255), 270, box(240, 230, 400, 280), [quit]),
        scene_object(project, "Savegames", (320, 325), 270, box(240, 300, 400, 350), [savegames]),
        scene_object(project, "Settings", (520, 325), 270, box(440, 300, 600, 350), [settings]),
    ] + credits, owned=True)


def back_from_menu():
    """The parts that leave a menu for where it was opened from: the hero's scene once the game
    has started, the title before."""
    return [(IF_CONDITION, dict(link=Ref(CONDITIONS, IN_THE_GAME), value=0)),
            (SHOW_CHARACTER, dict(link=Ref(CHARACTERS, HERO))),
            (ELSE, {}),
            (SHOW_SCENE, dict(link=Ref(SCENES, TITLE), value=0)),
            (ENDIF, {})]


def settings_scene(project, pictures):
    """The settings screen, a menu from the title's button or the O key: the script lists the
    display modes while it shows, Full screen switches the window mode, Back (or O again) goes
    back to where it was opened from."""
    scene = new_scene(project, SETTINGS, "Settings", settings_background(pictures)).set(SceneIsMenu=True)
    scene.link("SceneCursor", Ref(CURSORS, ARROW))
    shown = Ref(CONDITIONS, SETTINGS_SHOWN)
    scene.links("SceneConditions", [condition(project, "Settings shown", SETTINGS_SHOWN, False)], owned=True)
    scene.links("SceneActions", [
        project.action("Settings shown", AT_BEGINNING_OF_SCENE, [
            (SET_CONDITION, dict(link=shown, value=0)), (EXECUTE_SCRIPT, dict(script="intro.options()"))]),
        project.action("Settings left", AT_END_OF_SCENE, [
            (SET_CONDITION, dict(link=shown, value=1)), (EXECUTE_SCRIPT, dict(script="intro.options()"))]),
    ], owned=True)
    parts = {"Full screen": [(EXECUTE_SCRIPT, dict(script="toggleWindowMode()"))], "Back": back_from_menu()}
    scene.links("SceneObjects", [
        scene_object(project, name, (left + 50, top + 22), 270, box(left, top, left + 100, top + 44),
                     [project.action(name, LEFT_CLICK_NOW, parts[name])])
        for name, left, top, _ in SETTINGS_BUTTONS
    ], owned=True)


def savegames_scene(project, pictures):
    """The savegame menu: a click into an area selects its savegame, or the slot after the last
    one when the area is empty, and the script frames it; Save and Load act on it; Back returns to
    where the menu was opened from."""
    scene = new_scene(project, SAVEGAMES, "Savegames", savegames_background(pictures)).set(
        SceneIsMenu=True, SceneSavegameScrollStep=1, SceneSaveTextAlignment=0)
    scene.link("SceneCursor", Ref(CURSORS, ARROW))
    scene.link("SceneSavegameFont", Ref(FONTS, CHOICE_FONT))
    scene.links("SceneActions", [
        project.action("Savegames shown", AT_BEGINNING_OF_SCENE, [
            (EXECUTE_SCRIPT, dict(script="print('the savegames are shown') intro.frameSavegame(true)"))]),
        project.action("Savegames left", AT_END_OF_SCENE, [
            (EXECUTE_SCRIPT, dict(script="intro.frameSavegame(false)"))]),
    ], owned=True)
    entries = "".join(f'<rect left="{left}" top="{top}" right="{left + width - 1}" bottom="{top + height - 1}"/>'
                      for left, top, width, height in SAVEGAME_AREAS)
    scene.children.append(f"<SceneSavegameAreas>{entries}</SceneSavegameAreas>")
    parts = {
        "Up": [(SCROLL_SAVEGAMES, dict(value=BACKWARDS))],
        "Down": [(SCROLL_SAVEGAMES, dict(value=FORWARDS))],
        "Save": [(LOAD_SAVE_GAME, dict(value=SAVE, alt_value=0))],
        "Load": [(LOAD_SAVE_GAME, dict(value=LOAD))],
        "Back": back_from_menu(),
    }
    scene.links("SceneObjects", [
        scene_object(project, name, (left + 50, top + 22), 270, box(left, top, left + 100, top + 44),
                     [project.action(name, LEFT_CLICK_NOW, parts[name])])
        for name, left, top, _ in SAVEGAME_BUTTONS
    ], owned=True)


def key_item(project, pictures):
    """The key as the inventory holds it; it is used on the door."""
    key = project.add(OBJECTS, "Key", KEY_ITEM).set(ObjectIsItem=True)
    key.link("ObjectName", project.text("key"), owned=True)
    key.link("ObjectSprite", project.picture("Key", key_picture(pictures, "key-item.png")), owned=True)
    look = project.action("Look at the key", BY_COMMAND, [say("A <f wiggle>shiny</f> brass key.", HERO)],
                          command=LOOK)
    key.links("ObjectActions", [look], owned=True)
    project.game.links("GameItems", [key.ref], owned=True)
    return key.ref


def orvex_units(tool):
    """The units of the hall's Orvex sources beside this file, each with its source text, the unit
    written by the unit tool: the classes of hall_behaviour.oq and the action-part body of
    hall_visit.oq."""
    here = os.path.dirname(os.path.abspath(__file__))
    units = {}
    for name, mode in (("hall_behaviour", "-p"), ("hall_visit", "-b")):
        try:
            run = subprocess.run([tool, mode, os.path.join(here, name + ".oq")], capture_output=True, text=True)
        except OSError as error:
            sys.exit(f"cannot run the unit tool {tool}: {error}")
        if run.returncode != 0 or not run.stdout.startswith("#"):
            sys.exit(f"{tool} wrote no unit of {name}.oq: {run.stderr.strip()}")
        with open(os.path.join(here, name + ".oq"), encoding="utf-8") as source:
            units[name] = (run.stdout.strip(), source.read())
    return units


# The ball's picture (left, top) in the hall; the hall's behaviour rolls it to the right.
BALL_AT = (196, 212)


def hall_orvex(project, pictures, units):
    """The hall's Orvex code: its scene behaviour rolls the ball, and the Orvex part of the action
    that begins the hall counts the visits in the hall's value. Returns the hall's links by field."""
    picture = Canvas(32, 32)
    picture.ellipse(16, 16, 15, 15, (200, 40, 40, 255))
    picture.ellipse(11, 10, 4, 3, (250, 200, 190, 255))  # its shine
    left, top = BALL_AT
    ball = scene_object(project, "Ball", (left + 16, top + 32), 270, None, [],
                        sprite=project.picture("Ball", pictures.save("ball.png", picture), left, top))
    visits = project.add(VALUES, "Visits").set(ValueInt=0).ref
    project.block_container("Hall behaviour", *units["hall_behaviour"])
    visit = project.block_container("Hall visit", *units["hall_visit"], owned_by_game=False)
    entered = project.action("Hall entered", AT_BEGINNING_OF_SCENE, [(EXEC_ORVEX, dict(container=visit))])
    behaviour = component(project, BEHAVIOUR_COMPONENT, "{'sh':'HallBall','step':2}")
    return {"SceneActions": [entered], "SceneObjects": [ball], "SceneValues": [visits],
            "SceneComponents": [behaviour]}


def hall_scene(project, pictures, key, units=None):
    """units: the Orvex units of orvex_units, or None for a hall without Orvex code."""
    scene = new_scene(project, HALL, "Hall", hall_background(pictures)).set(SceneLightMap=hall_lightmap(pictures))
    orvex = hall_orvex(project, pictures, units) if units else {}
    ring = ring_picture(pictures)
    key_on_floor = condition(project, "Key on floor", KEY_ON_FLOOR, True)
    door_open = condition(project, "Door open", DOOR_OPEN, False)
    scene.links("SceneConditions", [key_on_floor, door_open], owned=True)
    scene.links("SceneActions", [project.action("Hall left", AT_END_OF_SCENE, [
        (EXECUTE_SCRIPT, dict(script="print('the hall is left')"))])] + orvex.get("SceneActions", []), owned=True)
    # The floor, with the column as a hole; the back of the room shows people smaller.
    walkable = way_system(project, "Floor",
                          [[(20, 295), (20, 215), (620, 205), (620, 295)],
                           [(280, 262), (280, 238), (350, 238), (350, 262)]],
                          [(60, 280, 100), (200, 230, 80), (315, 220, 75), (430, 230, 80), (545, 215, 70),
                           (560, 285, 100)])
    scene.links("SceneWaySystems", [walkable], owned=True)
    scene.link("SceneCurrentWaySystem", walkable)

    take = project.action("Take the key", BY_COMMAND, [
        (ADD_REMOVE_ITEM, dict(link=key, value=0)),
        (SET_CONDITION, dict(link=key_on_floor, value=1)),
        (PLAY_SOUND, dict(path=PICKUP_SOUND, value=0)),  # a gain in decibels: full
        say("Got it.", HERO),
    ], command=TAKE)
    look_key = project.action("Look at the key", BY_COMMAND, [say("Something glints on the floor.", HERO)],
                              command=LOOK)
    floor_key = scene_object(project, "Key on the floor", (180, 262), 270, box(160, 250, 200, 274),
                             [take, look_key],
                             sprite=project.picture("Key", key_picture(pictures, "key-floor.png"), 160, 250),
                             condition=key_on_floor, snoop=(ring, 168, 226))

    unlock = project.action("Use the key with the door", BY_COMMAND, [
        (ADD_REMOVE_ITEM, dict(link=key, value=1)),
        (PLAY_SOUND, dict(path=DOOR_SOUND, value=0)),
        (SET_CONDITION, dict(link=door_open, value=0)),
        (EXECUTE_SCRIPT, dict(script="intro.doorOpened()")),
        say("It <#ffd040>opens</#>!", HERO),
    ], command=USE, fixture=key)
    enter = project.action("Walk through the door", BY_COMMAND, [
        (IF_CONDITION, dict(link=door_open, value=0)),
        # From here on scene changes cross-fade, both scenes showing.
        (SET_FADE_EFFECT, dict(value=CROSS_FADE, alt_value=CROSS_FADE_MS)),
        (CHANGE_SCENE, dict(link=Ref(OBJECTS, GARDEN_DOOR_OBJECT), alt_value=-1)),
        (ELSE, {}),
        say("It is locked.", HERO),
        (ENDIF, {}),
    ], command=WALK)
    look_door = project.action("Look at the door", BY_COMMAND, [
        say("A heavy door.<p800ms> <h#ffd040>Locked</h>, of course.", HERO)], command=LOOK)
    door = scene_object(project, "Door", HALL_DOOR_POSITION, 0, box(500, 70, 590, 200),
                        [unlock, enter, look_door], snoop=(ring, 533, 40))
    # The open door is drawn over the closed one once the door is open.
    # The screen on the back wall loops its movie while the hall is shown; its sound goes through
    # the game's movie mixer.
    left, top = SCREEN_AT
    screen = scene_object(project, "Screen", (left + SCREEN_SIZE[0] // 2, 215), 90, None, [])
    project.objects[OBJECTS][-1].links("ObjectComponents", [component(
        project, MOVIE_COMPONENT,
        # A whole 'qelpath:' literal: the build packs the file it names.
        "{'m':'qelpath:" + SCREEN_MOVIE.replace("\\", "/") + f"','o':{{'x':{left},'y':{top}}},'s':1,'l':true}}")],
        owned=True)
    doorway = scene_object(project, "Open door", HALL_DOOR_POSITION, 0, None, [],
                           sprite=project.picture("Open door", open_door_picture(pictures), 500, 70),
                           condition=door_open)
    scene.links("SceneObjects", [floor_key, door, doorway, screen] + orvex.get("SceneObjects", []), owned=True)
    for field in ("SceneValues", "SceneComponents"):
        if field in orvex:
            scene.links(field, orvex[field], owned=True)
    return door


def skeleton_flag(project, pictures):
    """A flag on a pole, played by a skeleton: its cloth swings on a bone. The skeleton file, its
    atlas and the atlas page sit beside the pictures; the object shows the skeleton's animation."""
    page = Canvas(32, 64)
    page.rect(0, 0, 4, 64, (120, 110, 100, 255))  # the pole
    page.rect(8, 0, 32, 16, (200, 40, 40, 255))  # the cloth
    page.rect(8, 6, 32, 10, (240, 220, 60, 255))
    pictures.save("flag.png", page)
    with open(os.path.join(pictures.folder, "pictures", "flag.atlas"), "w", newline="\n") as atlas:
        atlas.write("flag.png\nsize: 32, 64\nfilter: Linear, Linear\n"
                    "pole\nbounds: 0, 0, 4, 64\ncloth\nbounds: 8, 0, 24, 16\n")
    skeleton = {
        "skeleton": {"hash": "flag", "spine": "4.1.24", "width": 28, "height": 64},
        "bones": [{"name": "root"}, {"name": "top", "parent": "root", "y": 58},
                  {"name": "cloth", "parent": "top"}],
        "slots": [{"name": "pole", "bone": "root", "attachment": "pole"},
                  {"name": "cloth", "bone": "cloth", "attachment": "cloth"}],
        "skins": [{"name": "default", "attachments": {
            "pole": {"pole": {"y": 32, "width": 4, "height": 64}},
            "cloth": {"cloth": {"x": 14, "width": 24, "height": 16}}}}],
        "animations": {"wave": {"bones": {"cloth": {"rotate": [
            {"value": -6, "curve": [0.2, -6, 0.6, 6]},
            {"time": 0.8, "value": 6, "curve": [1.0, 6, 1.4, -6]},
            {"time": 1.6, "value": -6}]}}}},
    }
    with open(os.path.join(pictures.folder, "pictures", "flag.json"), "w", newline="\n") as out:
        json.dump(skeleton, out, indent=1)
    waving = project.add(ANIMATIONS, "wave").set(AnimationModelName="wave", AnimationNumberOfLoops=0)
    waving.point("AnimationPosition", 530, 150)
    flag = project.add(OBJECTS, "Flag").set(ObjectDirection=90, ObjectModel="pictures\\flag.json")
    flag.link("ObjectName", project.text("flag"), owned=True)
    flag.point("ObjectPosition", 530, 150)
    flag.links("ObjectAnimations", [waving.ref], owned=True)
    flag.link("ObjectAnimation", waving.ref)
    return flag.ref


def garden_scene(project, pictures, hall_door, coat, folder):
    scene = new_scene(project, GARDEN, "Garden", garden_background(pictures))
    walkable = way_system(project, "Lawn", [[(20, 295), (40, 215), (600, 200), (630, 295)]],
                          [(70, 225, 80), (320, 240, 85), (590, 210, 70), (400, 290, 100)])
    scene.links("SceneWaySystems", [walkable], owned=True)
    scene.link("SceneCurrentWaySystem", walkable)
    back = project.action("Back into the hall", BY_COMMAND, [
        (CHANGE_SCENE, dict(link=hall_door, alt_value=-1))], command=WALK)
    door = project.add(OBJECTS, "Door back", GARDEN_DOOR_OBJECT).set(ObjectDirection=180)
    door.link("ObjectName", project.text("door"), owned=True)
    door.point("ObjectPosition", 70, 225)
    door.points("ObjectPolygon", box(20, 80, 110, 210))
    door.links("ObjectActions", [back], owned=True)
    home = project.action("Walk home", BY_COMMAND, [
        say("It's getting cold.", HERO),
        (CHANGE_OUTFIT, dict(link=coat)),
        say("What a day.<p1000ms> <#80c0ff>Thanks for playing!</#>", HERO),
        (EXECUTE_SCRIPT, dict(script="intro.finished()")),
        (QUIT_GAME, {}),
    ], command=WALK)
    road = scene_object(project, "Road home", (590, 210), 90,
                        [(560, 300), (600, 170), (620, 170), (640, 300)], [home])
    look_trees = project.action("Look at the trees", BY_COMMAND, [say("Apple trees. No apples.", HERO)],
                                command=LOOK)
    trees = scene_object(project, "Trees", (330, 235), 90, box(160, 66, 490, 190), [look_trees])
    scene.links("SceneActions", [project.action("Gardener to his spot", AT_BEGINNING_OF_SCENE, [
        (CHARACTER_GOTO_XY, dict(link=Ref(CHARACTERS, GARDENER), value=GARDENER_SPOT[0],
                                 alt_value=GARDENER_SPOT[1], alt_value2=0))])], owned=True)
    scene.links("SceneObjects", [door.ref, road, trees, skeleton_flag(project, pictures)] +
                garden_path_and_crate(project, pictures, folder), owned=True)


def component(project, kind, data):
    """A component of an object; the editor writes its JSON with single quotes."""
    return project.add(COMPONENTS, "Component").set(ComponentType=kind, ComponentData=data).ref


def garden_floor_map(folder):
    """A tiled map of the garden's path: a row of paving stones, solid, over a row of earth. Its
    tileset picture is drawn here and written inline in the map."""
    os.makedirs(os.path.join(folder, "maps"), exist_ok=True)
    tiles = Canvas(32, 16)
    tiles.rect(0, 0, 16, 16, (80, 60, 40, 255))  # earth
    tiles.rect(4, 6, 7, 9, (60, 45, 30, 255))
    tiles.rect(16, 0, 32, 16, (150, 145, 140, 255))  # a paving stone
    tiles.rect(16, 0, 32, 2, (190, 185, 180, 255))
    tiles.rect(31, 0, 32, 16, (100, 95, 90, 255))
    tiles.save(os.path.join(folder, "maps", "paving.png"))
    width = SCREEN[0] // 16
    data = ",\n".join([",".join(["2"] * width), ",".join(["1"] * width)])
    with open(os.path.join(folder, "maps", "garden.tmx"), "w", newline="\n") as out:
        out.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="{width}" height="2" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="paving" tilewidth="16" tileheight="16" tilecount="2" columns="2">
  <image source="paving.png" width="32" height="16"/>
  <tile id="1"/>
 </tileset>
 <layer id="1" name="path" width="{width}" height="2">
  <data encoding="csv">
{data}
</data>
 </layer>
</map>
""")
    return "maps\\garden.tmx"


def garden_path_and_crate(project, pictures, folder):
    """The garden's paved path, a static body with the map's solid stones as boxes, and a crate
    with a box body that falls onto it; looking at the crate lifts it and it falls again."""
    path = scene_object(project, "Path", (320, 268), 90, None, [])
    path_object = project.objects[OBJECTS][-1]
    # Project files keep no offset: a transform component places the object and its body.
    path_object.links("ObjectComponents", [
        component(project, TRANSFORM_COMPONENT, "{'pos':{'x':0,'y':268}}"),
        component(project, BODY_COMPONENT, "{'st':true}"),
        component(project, TILE_MAP_COMPONENT,
                  "{'f':'qelpath:" + garden_floor_map(folder).replace("\\", "\\\\") + "','fr':0.6}")], owned=True)
    crate_picture = Canvas(32, 32, (150, 100, 50, 255))
    crate_picture.rect(0, 0, 32, 3, (110, 70, 35, 255))
    crate_picture.rect(0, 29, 32, 32, (110, 70, 35, 255))
    crate_picture.rect(14, 0, 18, 32, (110, 70, 35, 255))
    crate_sprite = project.picture("Crate", pictures.save("crate.png", crate_picture))
    # Its body moves it by its offset, and who acts on it walks to its position plus its offset:
    # the position is the spot on the lawn in front of the crate, from the crate's corner.
    crate = scene_object(project, "Crate", (16, 50), 90, box(0, 0, 32, 32), [], sprite=crate_sprite)
    crate_object = project.objects[OBJECTS][-1]
    crate_object.links("ObjectComponents", [
        component(project, TRANSFORM_COMPONENT, "{'pos':{'x':240,'y':200}}"),
        component(project, BODY_COMPONENT, "{'gs':1,'ad':0.5}"),
        component(project, BOX_FIXTURE_COMPONENT, "{'b':{'x':0,'y':0,'w':32,'h':32},'d':1,'fr':0.6,'r':0.2}")],
        owned=True)
    # Looking lifts the crate from wherever it rests: the script's write of its offset moves the
    # body, which falls again.
    lift = project.action("Look at the crate", BY_COMMAND, [
        say("A crate. Let's see if it bounces.", HERO),
        (EXECUTE_SCRIPT, dict(script="local crate = Scenes.Garden.SceneObjects.Crate\n"
                                     "local at = crate.ObjectOffset\n"
                                     "crate.ObjectOffset = {x = at.x, y = at.y - 120}"))], command=LOOK)
    crate_object.links("ObjectActions", [lift], owned=True)
    return [path, crate]


def game_object(project, start):
    game = project.game
    game.set(GameCompanyName="Quelvarine", GameGameName="Demo", GameHoldTime=600, GameLimitFramerate=60,
             GameCommandBehaviour=0)
    # What the editor stores for a new game: a left click sends the character, other buttons
    # do not; the action text is drawn.
    game.set(GameLeftClickBehaviour=1, GameLeftHoldBehaviour=0, GameMiddleClickBehaviour=0,
             GameRightClickBehaviour=0, GameDrawActionText=1, GameScrollSpeed=300, GameFadeDelay=600,
             GameFadeEffect=3, GameTextAlignment=2, GameSpeakerTextAlignment=0)
    # A right click selects the next command; a click skips a spoken line.
    game.link("GameRightClickAction", project.action("Next command", CALLED, [(SET_COMMAND, dict(value=NEXT_COMMAND))]),
              owned=True)
    game.set(GameAlwaysAllowSkipText=True, GameMinDelayBetweenTextSkips=200, GameSaveNameOffsetY=4)
    # The M key shows the savegame menu during the game.
    # The H key shows the hotspots of the scene for two seconds.
    # The O key shows the settings screen, and leaves it again; the P key pauses or resumes by
    # script.
    game.links("GameActions", [
        project.action("Savegame menu", KEY_M, [(SHOW_SCENE, dict(link=Ref(SCENES, SAVEGAMES), value=0))]),
        project.action("Hotspots", KEY_H, [(SHOW_HIDE_SNOOP, dict(value=SHOW_SNOOP, alt_value=300)),
                                           (MAKE_PAUSE, dict(value=2000)),
                                           (SHOW_HIDE_SNOOP, dict(value=HIDE_SNOOP, alt_value=300))]),
        project.action("Settings", KEY_O, [(IF_CONDITION, dict(link=Ref(CONDITIONS, SETTINGS_SHOWN), value=0))] +
                       back_from_menu() +
                       [(ELSE, {}), (SHOW_SCENE, dict(link=Ref(SCENES, SETTINGS), value=0)), (ENDIF, {})]),
        project.action("Pause by script", KEY_P, [(EXECUTE_SCRIPT, dict(script="intro.togglePause()"))]),
    ], owned=True)
    game.point("GameWindowResolution", *SCREEN)
    # The build rules a new game gets, so that the project builds as it is.
    game.strings("GameBuildRules", ["\\eActionParts(VActionPartCommand=66);Video<3c>.qv", "\\eTexts;Lang_<n>.qt",
                                    "\\eScenes;Scene<3c>.qs", "\\eCharacters;Character<3c>.qc",
                                    "\\eInterfaces;Interfaces.qi", "\\eComponents(VComponentType=9);CVideo<3c>.qv",
                                    "\\eGame;<Main.qel>"])
    game.paths("GameAdditionalFolders", ["scripts"])
    game.link("GameLoading", Ref(LOADINGS, 0), owned=True)
    game.links("GameLanguages", [Ref(LANGUAGES, ENGLISH)], owned=True)
    game.link("GameStandardLanguage", Ref(LANGUAGES, ENGLISH))
    game.links("GameFontLinks", [Ref(FONTS, id) for id in (SPEECH_FONT, CHOICE_FONT, CHOSEN_FONT)], owned=True)
    game.links("GameSceneLinks", [Ref(SCENES, TITLE), Ref(SCENES, HALL), Ref(SCENES, GARDEN), Ref(SCENES, SAVEGAMES),
                                  Ref(SCENES, SETTINGS)],
               owned=True)
    game.links("GameCharacterLinks", [Ref(CHARACTERS, id) for id in (HERO, GUARD, GARDENER)], owned=True)
    game.links("GameInterfaces", [Ref(INTERFACES, COMMANDS_INTERFACE)], owned=True)
    game.links("GameCursors", [Ref(CURSORS, ARROW)], owned=True)
    game.link("GameCursor", Ref(CURSORS, ARROW))
    game.link("GameFirstScene", Ref(SCENES, TITLE))
    game.link("GameFirstCharacter", Ref(CHARACTERS, HERO))
    game.link("GameStartAction", start, owned=True)
    game.link("GameObjectFont", Ref(FONTS, SPEECH_FONT))
    # The intro's subtitles follow the game's language, named as the language object is.
    game.set(GameVideoSubtitleLanguage="English")
    game.link("GameVideoSubtitleFont", Ref(FONTS, SPEECH_FONT))
    # The game lists its own containers; the player compiles every container, the action parts' too.
    if project.containers:
        entries = "".join(f"<Link{link_attributes(ref, True)}/>" for ref in project.containers)
        game.children.append(f"<GameBlockContainers>{entries}</GameBlockContainers>")


def build(folder, unit_tool=None):
    project = Project()
    units = orvex_units(unit_tool) if unit_tool else None
    pictures = Pictures(folder)
    languages(project)
    fonts(project)
    loading(project, pictures)
    cursors(project, pictures)
    interface = commands_interface(project, pictures)
    key = key_item(project, pictures)
    title_scene(project, pictures)
    savegames_scene(project, pictures)
    settings_scene(project, pictures)
    hall_door = hall_scene(project, pictures, key, units)
    coat = hero(project, pictures, interface, [guard_dialog(project)])
    garden_scene(project, pictures, hall_door, coat, folder)
    guard(project, pictures)
    gardener(project, folder)
    demo_script(project, pictures)
    particle_containers(project, pictures)
    # A character's direction is not kept in the project file: the guard is turned to face the hall.
    # The title is shown at once and the skippable intro plays over it before its first frame.
    start = project.action("Start", CALLED, [
        (EXECUTE_SCRIPT, dict(script="intro = require('scripts/intro')")),
        (SET_CHARACTER_TO_POSITION, dict(link=Ref(CHARACTERS, GUARD), alt_link=Ref(SCENES, HALL), value=440,
                                         alt_value=270, alt_value2=180)),
        (SHOW_SCENE, dict(link=Ref(SCENES, TITLE), value=0)),
        (PLAY_VIDEO, dict(path=INTRO_VIDEO, value=1))])
    game_object(project, start)
    sounds(folder)
    intro_video(folder)
    screen_movie(folder)
    font(folder)
    scripts(folder)
    with open(os.path.join(folder, "Demo.qed"), "w", encoding="utf-8", newline="") as out:
        out.write(project.xml())


def main():
    parser = argparse.ArgumentParser(description="Writes the demo game into a folder.")
    parser.add_argument("folder", metavar="OUTPUT_FOLDER")
    parser.add_argument("--orvex-unit-tool", metavar="PATH",
                        help="the unit tool (orvexunit); the hall then runs Orvex code")
    arguments = parser.parse_args()
    build(arguments.folder, arguments.orvex_unit_tool)


if __name__ == "__main__":
    main()
