#!/usr/bin/env python3
"""Writes the editor's action-part definitions, xml/actionParts.xml, and the action-part rules
of xml/validlinks.xml (the ActionPartLink and ActionPartAltLink fields, which close that file)
from one table: per command its group and which of the part's fields (two links, a point or
three integers, a path, a string) its page shows, with their captions, editors, ranges and
options, and for each shown link the objects it may point to. The captions and targets say
what the player reads through each field. Run after changing the table; --check only
compares."""
import os
import sys
from dataclasses import dataclass, field

# Groups, in the order the command chooser shows them.
FLOW, GAME, SCENE, CHARACTER, TEXT_AND_SOUND, SCRIPT = (
    "Flow", "Game", "Scene", "Character", "Text and sound", "Script")
GROUPS = [FLOW, GAME, SCENE, CHARACTER, TEXT_AND_SOUND, SCRIPT, "custom"]

# Link editors: a link control, a link combo box, the linked text's own text, a block control.
LINK, COMBO, TEXT, BLOCK = range(4)
# Integer editors.
SPIN, SLIDER, CHECK, RADIO, LIST, DIRECTION, FADER = range(7)
# Position dialogs of a point.
(CHARACTER_POSITION, CHARACTER_POSITION_ANY_SCENE, SCENE_POINT, SCENE_POINT_ANY_SCENE,
 SCROLL_POSITION) = range(5)
# Path file kinds.
PICTURE, SOUND, VIDEO = range(3)
# String editors.
LINE, MULTI_LINE, SCRIPT_TEXT, OBJECT_PATH, STRING_LINK, CHOICE = range(1, 7)

# Link targets, as object paths.
ACTION_PARTS = r"\eActionParts"
ACTIONS = r"\eActions"
ANIMATIONS = r"\eAnimations"
AUDIO_BUSES = r"\eAudioBusses"
BLOCK_CONTAINERS = r"\eBlockContainers"
BUTTONS = r"\eButtons"
CHARACTERS = r"\eCharacters"
COMMENT_SETS = r"\eCommentSets"
CONDITIONS = r"\eConditions"
CURSORS = r"\eCursors"
DIALOGS = r"\eDialogs"
FONTS = r"\eFonts"
INTERFACE_CLASSES = r"\eInterfaceClasses"
INTERFACES = r"\eInterfaces"
ITEMS = r"\eObjects(VObjectIsItem=true)"
LANGUAGES = r"\eLanguages"
OUTFITS = r"\eOutfits"
SCENE_OBJECTS = r"\eScenes\VSceneObjects\eObjects"
SCENES = r"\eScenes"
SCRIPTS = r"\eScripts"
TEXTS = r"\eTexts"
VALUES = r"\eValues"
WAY_SYSTEMS = r"\eWaySystems"


class Link:
    """A shown link: its caption, the objects it may point to, its editor, and whether the part
    owns the linked object (a text made under the part)."""

    def __init__(self, label, *targets, control=LINK, owned=False):
        assert targets, label
        self.label, self.targets, self.control, self.owned = label, list(targets), control, owned


@dataclass
class Integer:
    label: str
    control: int
    min: int
    max: int
    init: int = 0
    options: list = field(default_factory=list)


@dataclass
class Point:
    label: str
    dialog: int


@dataclass
class Path:
    label: str
    filter: int


@dataclass
class String:
    label: str
    use: int
    link: str = ""
    options: list = field(default_factory=list)


@dataclass
class Part:
    name: str
    id: int
    group: str
    link1: Link = None
    link2: Link = None
    point: Point = None
    integer1: Integer = None
    integer2: Integer = None
    integer3: Integer = None
    path: Path = None
    string: String = None


PARTS = [
    Part('Empty', 0, FLOW),
    Part('Else', 5, FLOW),
    Part('Endif', 6, FLOW),
    Part('ChangeScene', 10, SCENE,
         link1=Link('Destination object', SCENE_OBJECTS),
         link2=Link('Character', CHARACTERS),
         integer1=Integer('Change flag', CHECK, 0, 1),
         integer2=Integer('Direction on arrival', DIRECTION, -1, 359, init=-1)),
    Part('ChangeMusic', 11, TEXT_AND_SOUND,
         path=Path('Music', SOUND)),
    Part('ChangeCharacter', 12, CHARACTER,
         link1=Link('Character', CHARACTERS),
         integer1=Integer('Change flag', CHECK, 0, 1)),
    Part('StartDialog', 13, GAME,
         link1=Link('Dialog', DIALOGS)),
    Part('StopDialog', 14, GAME),
    Part('ExitAction', 16, FLOW),
    Part('ShowHideAnimation', 19, TEXT_AND_SOUND,
         link1=Link('Animation', ANIMATIONS, CHARACTERS),
         integer1=Integer('Animation', RADIO, 0, 1, options=['Show', 'Hide']),
         integer2=Integer('Play backwards', CHECK, 0, 1),
         integer3=Integer('Wait until it ends', CHECK, 0, 1)),
    Part('WaitonAnimation', 22, TEXT_AND_SOUND,
         link1=Link('Animation', ANIMATIONS, CHARACTERS)),
    Part('ShowText', 23, TEXT_AND_SOUND,
         link1=Link('Text', TEXTS, control=TEXT, owned=True),
         link2=Link('Speaker', CHARACTERS),
         integer1=Integer('Mode', RADIO, 0, 1, options=['Wait until it is gone', 'Background text'])),
    Part('PlaySound', 24, TEXT_AND_SOUND,
         link1=Link('Sound source', SCENE_OBJECTS, CHARACTERS),
         integer1=Integer('Volume', SLIDER, 0, 100, init=100),
         integer2=Integer('Balance', SLIDER, -100, 100),
         integer3=Integer('Wait until it ends', CHECK, 0, 1),
         path=Path('Sound', SOUND)),
    Part('MakePause', 30, FLOW,
         link1=Link('Duration from value', VALUES),
         integer1=Integer('Duration', SPIN, 0, 100000000, init=500),
         integer2=Integer('Unit', RADIO, 0, 2, options=['Milliseconds', 'Seconds', 'Minutes'])),
    Part('CharacterGoto', 31, CHARACTER,
         link1=Link('Character', CHARACTERS),
         link2=Link('Walk to object', SCENE_OBJECTS),
         integer1=Integer('Wait until the character arrives', CHECK, 0, 1)),
    Part('WaitonCharacter', 32, CHARACTER,
         link1=Link('Character', CHARACTERS)),
    Part('SetCommand', 45, SCENE,
         link1=Link('Command', BUTTONS),
         integer1=Integer('Change', RADIO, 0, 2,
                          options=['Make it the active command', 'The standard command of its interface',
                                   'The next command of its interface'])),
    Part('ShowScene', 46, SCENE,
         link1=Link('Scene', SCENES),
         integer1=Integer('Change flag', CHECK, 0, 1)),
    Part('CharacterGotoXy', 47, CHARACTER,
         link1=Link('Character', CHARACTERS),
         point=Point('Walk to', CHARACTER_POSITION),
         integer3=Integer('Wait until the character arrives', CHECK, 0, 1)),
    Part('ScrollScene', 48, SCENE,
         link1=Link('Scroll to object', SCENE_OBJECTS)),
    Part('ScrollSceneXy', 49, SCENE,
         point=Point('Scroll position', SCROLL_POSITION)),
    Part('SetCharacterToObject', 50, CHARACTER,
         link1=Link('Character', CHARACTERS),
         link2=Link('Object', SCENE_OBJECTS),
         integer1=Integer('Direction', DIRECTION, -1, 359, init=-1)),
    Part('ChangeOutfit', 51, CHARACTER,
         link1=Link('Outfit', OUTFITS)),
    Part('ChangeCommentset', 52, CHARACTER,
         link1=Link('Comment set', COMMENT_SETS),
         link2=Link('Character', CHARACTERS)),
    Part('ChangeLanguage', 53, GAME,
         link1=Link('Language', LANGUAGES)),
    Part('ShowCharacter', 54, CHARACTER,
         link1=Link('Character', CHARACTERS),
         integer1=Integer('Change flag', CHECK, 0, 1)),
    Part('QuitGame', 55, GAME),
    Part('ShowHideInterface', 56, SCENE,
         link1=Link('Interface class', INTERFACE_CLASSES),
         integer1=Integer('Interfaces of the class', RADIO, 0, 2, options=['Show', 'Hide', 'Toggle'])),
    Part('AlignCharacter', 58, CHARACTER,
         link1=Link('Character', CHARACTERS),
         link2=Link('Turn towards object', SCENE_OBJECTS),
         integer1=Integer('Direction', DIRECTION, -1, 359)),
    Part('SetMusic', 59, TEXT_AND_SOUND,
         link1=Link('Scene', SCENES),
         integer1=Integer('Volume', SLIDER, 0, 100, init=100),
         integer2=Integer('Balance', SLIDER, -100, 100),
         integer3=Integer('Fade time (ms)', SPIN, 0, 3600000),
         path=Path('Music', SOUND)),
    Part('SetScrollcharacter', 60, SCENE,
         link1=Link('Character', CHARACTERS),
         integer1=Integer('Scrolling', RADIO, 0, 1,
                          options=['Centre on the character', 'Follow without centring'])),
    Part('ShowCharacteranimation', 61, CHARACTER,
         link1=Link('Animation', ANIMATIONS)),
    Part('PlayVideo', 66, GAME,
         integer1=Integer('Can be skipped', CHECK, 0, 1, init=1),
         integer2=Integer('Mode', LIST, 0, 3, options=['Automatic', '1', '2', '3']),
         path=Path('Video', VIDEO)),
    Part('IfValue', 69, FLOW,
         link1=Link('Value', VALUES),
         link2=Link('Compare with value', VALUES),
         integer1=Integer('Comparison', LIST, 0, 5,
                          options=['Equal to (=)', 'Not equal to (!=)', 'Less than or equal to (<=)',
                                   'Less than (<)', 'Greater than or equal to (>=)', 'Greater than (>)']),
         integer2=Integer('Compare with number', SPIN, -1000000, 1000000),
         integer3=Integer('Else if', CHECK, 0, 1)),
    Part('SetValue', 70, FLOW,
         link1=Link('Value', VALUES),
         link2=Link('Operand from value', VALUES),
         integer1=Integer('Operation', LIST, 0, 4,
                          options=['Set to (=)', 'Add (+)', 'Subtract (-)', 'Multiply by (*)',
                                   'Divide by (/)']),
         integer2=Integer('Operand', SPIN, -1000000, 1000000)),
    Part('ShowTextXy', 71, TEXT_AND_SOUND,
         link1=Link('Text', TEXTS, control=TEXT, owned=True),
         link2=Link('Font', FONTS),
         point=Point('Position', SCENE_POINT),
         integer3=Integer('Background text', CHECK, 0, 1)),
    Part('PlayLoopedSound', 72, TEXT_AND_SOUND,
         link1=Link('Sound source', SCENE_OBJECTS, CHARACTERS),
         integer1=Integer('Volume', SLIDER, 0, 100, init=100),
         integer2=Integer('Balance', SLIDER, -100, 100),
         path=Path('Sound', SOUND)),
    Part('StopSound', 73, TEXT_AND_SOUND,
         path=Path('Sound', SOUND)),
    Part('ChangeSoundSettings', 77, TEXT_AND_SOUND,
         integer1=Integer('Volume', SLIDER, 0, 100, init=100),
         integer2=Integer('Balance', SLIDER, -100, 100),
         path=Path('Sound', SOUND)),
    Part('Goto', 78, FLOW,
         integer1=Integer('Jump', RADIO, 0, 1,
                          options=['Relative: parts from this one', 'Absolute: part number']),
         integer2=Integer('Parts', SPIN, -100000, 100000, init=1)),
    Part('IfCharacter', 79, CHARACTER,
         link1=Link('Character', CHARACTERS),
         integer3=Integer('Else if', CHECK, 0, 1)),
    Part('RemoveAllItemsFromCharacter', 80, CHARACTER,
         link1=Link('Character', CHARACTERS)),
    Part('GiveAllItemsToCharacter', 81, CHARACTER,
         link1=Link('From character', CHARACTERS),
         link2=Link('To character', CHARACTERS)),
    Part('SetCharacterspeed', 82, CHARACTER,
         link1=Link('Character', CHARACTERS),
         integer1=Integer('Speed', SPIN, 0, 100000, init=100)),
    Part('SetRandomValue', 83, FLOW,
         link1=Link('Value', VALUES),
         integer1=Integer('Minimum', SPIN, -1000000, 1000000),
         integer2=Integer('Maximum', SPIN, -1000000, 1000000, init=100)),
    Part('IfCharacterOnScene', 84, CHARACTER,
         link1=Link('Character', CHARACTERS),
         link2=Link('Scene', SCENES),
         integer3=Integer('Else if', CHECK, 0, 1)),
    Part('FollowCharacter', 85, CHARACTER,
         link1=Link('Character', CHARACTERS),
         link2=Link('Action on reaching', ACTIONS),
         integer1=Integer('Following', RADIO, 0, 1,
                          options=['It follows the current character', 'The current character follows it']),
         integer2=Integer('Reach distance', SPIN, 0, 100000, init=50)),
    Part('StopFollow', 86, CHARACTER,
         link1=Link('Character', CHARACTERS)),
    Part('StopCharacter', 87, CHARACTER,
         link1=Link('Character', CHARACTERS)),
    Part('ChangeWalkingsound', 88, CHARACTER,
         link1=Link('Character', CHARACTERS),
         path=Path('Walking sound', SOUND)),
    Part('ChangeFont', 89, CHARACTER,
         link1=Link('Font', FONTS),
         link2=Link('Character', CHARACTERS)),
    Part('ChangeInterface', 90, SCENE,
         link1=Link('Interface', INTERFACES)),
    Part('ChangeInventory', 91, CHARACTER,
         link1=Link('Character', CHARACTERS)),
    Part('IfLanguage', 92, FLOW,
         link1=Link('Language', LANGUAGES),
         integer3=Integer('Else if', CHECK, 0, 1)),
    Part('SetCursor', 94, SCENE,
         link1=Link('Cursor', CURSORS)),
    Part('IfCommand', 95, SCENE,
         link1=Link('Command', BUTTONS),
         integer3=Integer('Else if', CHECK, 0, 1)),
    Part('CharacterGotoXyp', 96, CHARACTER,
         link1=Link('Character', CHARACTERS),
         point=Point('Walk to', CHARACTER_POSITION),
         integer3=Integer('Wait until the character arrives', CHECK, 0, 1)),
    Part('CharacterGotoP', 97, CHARACTER,
         link1=Link('Character', CHARACTERS),
         link2=Link('Walk to object', SCENE_OBJECTS),
         integer1=Integer('Wait until the character arrives', CHECK, 0, 1)),
    Part('HideCharacter', 98, CHARACTER,
         link1=Link('Character', CHARACTERS),
         integer1=Integer('Character', RADIO, 0, 1, options=['Show', 'Hide'])),
    Part('SaveObject', 99, SCENE),
    Part('ExecSavedobject', 100, SCENE),
    Part('IfCurrentObject', 103, SCENE,
         integer1=Integer('Branch when', LIST, 0, 4,
                          options=['There is an object under the cursor',
                                   'There is no object under the cursor', 'It is an object',
                                   'It is an item', 'It is a character']),
         integer3=Integer('Else if', CHECK, 0, 1)),
    Part('SetActiveSprite', 105, SCENE,
         link1=Link('Button', BUTTONS),
         integer1=Integer('Button', RADIO, 0, 1, options=['Deselect', 'Select'])),
    Part('ClearSavedobject', 106, SCENE),
    Part('SkipCurrentText', 107, TEXT_AND_SOUND),
    Part('SetFadeEffect', 110, SCENE,
         integer1=Integer('Fade effect', SPIN, 0, 1000, init=3),
         integer2=Integer('Fade delay (ms)', SPIN, 0, 3600000, init=600)),
    Part('FadeObject', 111, SCENE,
         link1=Link('Object', SCENE_OBJECTS),
         link2=Link('Visibility from value', VALUES),
         integer1=Integer('Visibility', SLIDER, 0, 100, init=100),
         integer2=Integer('Duration (ms)', SPIN, 0, 3600000, init=1000)),
    Part('FadeInterface', 112, SCENE,
         link1=Link('Interface class', INTERFACE_CLASSES),
         integer1=Integer('Visibility', SLIDER, 0, 100, init=100),
         integer2=Integer('Duration (ms)', SPIN, 0, 3600000, init=1000)),
    Part('SetLightmap', 114, SCENE,
         link1=Link('Scene', SCENES),
         integer1=Integer('Transition (ms)', SPIN, 0, 3600000),
         path=Path('Light map', PICTURE)),
    Part('SetBrightness', 115, SCENE,
         link1=Link('Scene', SCENES),
         integer1=Integer('Brightness', SPIN, -1000, 1000, init=100)),
    Part('FadeCharacter', 116, SCENE,
         link1=Link('Character', CHARACTERS),
         link2=Link('Visibility from value', VALUES),
         integer1=Integer('Visibility', SLIDER, 0, 100, init=100),
         integer2=Integer('Duration (ms)', SPIN, 0, 3600000, init=1000)),
    Part('SetPickupItem', 117, SCENE,
         link1=Link('Item', ITEMS),
         integer1=Integer('Picked up', CHECK, 0, 1)),
    Part('DeleteSavegame', 121, GAME,
         integer1=Integer('Savegame', RADIO, 0, 1, options=['The selected one', 'The one in the slot']),
         integer2=Integer('Slot', SPIN, 0, 10000)),
    Part('IfBookmarkExists', 122, GAME,
         integer1=Integer('Bookmark', SPIN, 0, 99),
         integer3=Integer('Else if', CHECK, 0, 1)),
    Part('IfSavegameExists', 123, GAME,
         integer1=Integer('Savegame', LIST, 0, 3,
                          options=['The selected one', 'The second selection', 'Any savegame',
                                   'The one in the slot']),
         integer2=Integer('Slot', SPIN, 0, 10000),
         integer3=Integer('Else if', CHECK, 0, 1)),
    Part('SetCharacteranimIndex', 124, CHARACTER,
         link1=Link('Character', CHARACTERS),
         integer1=Integer('Animation index', SPIN, 0, 100000)),
    Part('WaitonSound', 125, TEXT_AND_SOUND,
         path=Path('Sound', SOUND)),
    Part('SetHorizontalScrollableArea', 126, SCENE,
         link1=Link('Scene', SCENES),
         integer1=Integer('Left', SPIN, -1000000, 1000000),
         integer2=Integer('Right', SPIN, -1000000, 1000000)),
    Part('SetVerticalScrollableArea', 127, SCENE,
         link1=Link('Scene', SCENES),
         integer1=Integer('Top', SPIN, -1000000, 1000000),
         integer2=Integer('Bottom', SPIN, -1000000, 1000000)),
    Part('SetTextOutput', 131, TEXT_AND_SOUND,
         integer1=Integer('Text output', LIST, 0, 2,
                          options=['Text and speech', 'Text only', 'Speech only'])),
    Part('SetCharacterToPosition', 132, CHARACTER,
         link1=Link('Character', CHARACTERS),
         link2=Link('Scene', SCENES),
         point=Point('Position', CHARACTER_POSITION_ANY_SCENE),
         integer3=Integer('Direction', DIRECTION, -1, 359)),
    Part('ChangeWaysystem', 133, SCENE,
         link1=Link('Way system', WAY_SYSTEMS)),
    Part('SetFirstAnimationFrame', 134, TEXT_AND_SOUND,
         link1=Link('Animation', ANIMATIONS),
         integer1=Integer('First frame', SPIN, 1, 100000, init=1)),
    Part('SetLastAnimationFrame', 135, TEXT_AND_SOUND,
         link1=Link('Animation', ANIMATIONS),
         integer1=Integer('Last frame', SPIN, 1, 100000, init=1)),
    Part('SetTextSpeed', 136, TEXT_AND_SOUND,
         link1=Link('Speed from value', VALUES),
         integer1=Integer('Speed', SPIN, 0, 100000, init=100)),
    Part('CallScript', 137, SCRIPT,
         link1=Link('Script', SCRIPTS)),
    Part('ExecuteScript', 138, SCRIPT,
         string=String('Lua script', SCRIPT_TEXT)),
    Part('SetCondition', 139, FLOW,
         link1=Link('Condition', CONDITIONS),
         integer1=Integer('New value', RADIO, 0, 2, options=['True', 'False', 'The opposite'])),
    Part('IfCondition', 140, FLOW,
         link1=Link('Condition', CONDITIONS),
         integer1=Integer('Branch when the condition', RADIO, 0, 1, options=['Is true', 'Is false']),
         integer3=Integer('Else if', CHECK, 0, 1)),
    Part('ShowHideCursor', 141, SCENE,
         integer1=Integer('Cursor', RADIO, 0, 1, options=['Show', 'Hide'])),
    Part('ShowHideInterfaces', 142, SCENE,
         integer1=Integer('Interfaces', RADIO, 0, 1, options=['Show all', 'Hide all'])),
    Part('StartStopEarthquake', 143, SCENE,
         integer1=Integer('Earthquake', RADIO, 0, 1, options=['Start', 'Stop']),
         integer2=Integer('Force', SPIN, 1, 1000, init=5),
         integer3=Integer('Speed', SPIN, 0, 1000, init=5)),
    Part('BeginEndCutscene', 144, FLOW,
         integer1=Integer('Cutscene', RADIO, 0, 1, options=['Begin', 'End'])),
    Part('LoadSaveBookmark', 145, GAME,
         integer1=Integer('Bookmark', RADIO, 0, 1, options=['Load', 'Save']),
         integer2=Integer('Slot', SPIN, 0, 99),
         integer3=Integer('Go on with the action after saving', CHECK, 0, 1)),
    Part('LoadSaveGame', 146, GAME,
         integer1=Integer('Savegame', RADIO, 0, 1,
                          options=['Load the selected one', 'Save into the selected one']),
         integer2=Integer('Go on with the action after saving', CHECK, 0, 1)),
    Part('SetVolume', 147, TEXT_AND_SOUND,
         integer1=Integer('Volume of', LIST, 0, 4,
                          options=['Sounds', 'Music', 'Speech', 'Movies', 'Everything']),
         integer2=Integer('Change', RADIO, 0, 2, options=['Set to', 'Raise by', 'Lower by']),
         integer3=Integer('Volume', SLIDER, 0, 100, init=100)),
    Part('CallExitAction', 148, FLOW,
         link1=Link('Action', ACTIONS),
         integer1=Integer('Mode', RADIO, 0, 1, options=['Start the action', 'Stop the action']),
         integer3=Integer('Wait until it ends', CHECK, 0, 1)),
    Part('PreloadUnloadAnimation', 149, TEXT_AND_SOUND,
         link1=Link('Animation', ANIMATIONS),
         integer1=Integer('Animation', RADIO, 0, 1, options=['Preload', 'Unload'])),
    Part('AddRemoveItem', 150, CHARACTER,
         link1=Link('Item', ITEMS),
         link2=Link('Character', CHARACTERS),
         integer1=Integer('Item', RADIO, 0, 1, options=['Add', 'Remove']),
         integer2=Integer('Scroll to the item', CHECK, 0, 1)),
    Part('ScrollSavegames', 151, GAME,
         integer1=Integer('Scroll', RADIO, 0, 1, options=['Forward', 'Backward'])),
    Part('SetAnimationPosition', 152, TEXT_AND_SOUND,
         link1=Link('Animation', ANIMATIONS),
         point=Point('Position', SCENE_POINT),
         integer3=Integer('Position', RADIO, 0, 2, options=['Set to', 'Move by', 'Move back by'])),
    Part('ShowHideSnoopAnimations', 153, TEXT_AND_SOUND,
         integer1=Integer('Snoop animations', RADIO, 0, 1, options=['Fade in', 'Fade out']),
         integer2=Integer('Duration (ms)', SPIN, 0, 3600000, init=1000)),
    Part('PreloadUnloadCharacter', 154, CHARACTER,
         link1=Link('Character', CHARACTERS)),
    Part('ShowObjectText', 155, TEXT_AND_SOUND,
         link1=Link('Text', TEXTS, control=TEXT, owned=True),
         link2=Link('Object', SCENE_OBJECTS),
         point=Point('Position', SCENE_POINT),
         integer3=Integer('Alignment', RADIO, 0, 2, options=['Left', 'Centred', 'Right']),
         string=String('Font', OBJECT_PATH, link=FONTS)),
    Part('HideObjectText', 156, TEXT_AND_SOUND,
         link1=Link('Object', SCENE_OBJECTS)),
    Part('WaitonCharacterText', 157, TEXT_AND_SOUND,
         link1=Link('Character', CHARACTERS)),
    Part('MoveObject', 158, SCENE,
         link1=Link('Object', SCENE_OBJECTS),
         integer1=Integer('Move by x', SPIN, -1000000, 1000000),
         integer2=Integer('Move by y', SPIN, -1000000, 1000000),
         integer3=Integer('Duration (ms)', SPIN, 0, 3600000, init=1000)),
    Part('MoveObjectTo', 159, SCENE,
         link1=Link('Object', SCENE_OBJECTS),
         point=Point('Destination', SCENE_POINT),
         integer3=Integer('Duration (ms)', SPIN, 0, 3600000, init=1000)),
    Part('IfCharacterIsAlignedTo', 160, CHARACTER,
         link1=Link('Character', CHARACTERS),
         integer1=Integer('Direction', DIRECTION, -1, 359),
         integer2=Integer('Tolerance', RADIO, 0, 1, options=['On both sides', 'Clockwise only']),
         integer3=Integer('Tolerance (degrees)', SPIN, 0, 359, init=10)),
    Part('IfCharacterHasItem', 161, CHARACTER,
         link1=Link('Character', CHARACTERS),
         link2=Link('Item', ITEMS),
         integer3=Integer('Else if', CHECK, 0, 1)),
    Part('FadeToColor', 162, SCENE,
         integer1=Integer('Duration (ms)', SPIN, 0, 3600000, init=1000),
         integer2=Integer('Visibility', SLIDER, 0, 100, init=100),
         integer3=Integer('Colour', FADER, 0, 16777215)),
    Part('IfLua', 163, SCRIPT,
         integer3=Integer('Else if', CHECK, 0, 1),
         string=String('Lua condition', SCRIPT_TEXT)),
    Part('WaitonValueChanged', 164, FLOW,
         link1=Link('Value', VALUES),
         link2=Link('Operand from value', VALUES),
         integer1=Integer('Wait', LIST, 0, 6,
                          options=['Until it changes', 'Until it equals the operand',
                                   'Until it differs from the operand', 'Until it is at most the operand',
                                   'Until it is below the operand', 'Until it is at least the operand',
                                   'Until it is above the operand']),
         integer2=Integer('Operand', SPIN, -1000000, 1000000)),
    Part('WaitonConditionChanged', 165, FLOW,
         link1=Link('Condition', CONDITIONS),
         integer1=Integer('Wait', RADIO, 0, 2,
                          options=['Until it changes', 'Until it is true', 'Until it is false'])),
    Part('FadeSound', 166, TEXT_AND_SOUND,
         integer1=Integer('Volume', SLIDER, 0, 100),
         integer2=Integer('Duration (ms)', SPIN, 0, 3600000, init=1000),
         path=Path('Sound', SOUND)),
    Part('TweenValue', 167, SCENE,
         link1=Link('Value', VALUES),
         link2=Link('Target from value', VALUES),
         integer1=Integer('Target', SPIN, -1000000, 1000000),
         integer2=Integer('Duration (ms)', SPIN, 0, 3600000, init=1000)),
    Part('SetOutputBus', 168, TEXT_AND_SOUND,
         link1=Link('Audio bus', AUDIO_BUSES),
         link2=Link('Character', CHARACTERS)),
    Part('FadeBus', 169, TEXT_AND_SOUND,
         link1=Link('Audio bus', AUDIO_BUSES),
         integer1=Integer('Bus', RADIO, 0, 1, options=['Fade in', 'Fade out']),
         integer2=Integer('Second value', SPIN, 0, 3600000),
         integer3=Integer('First value', SPIN, 0, 3600000)),
    Part('CommentAp', 170, FLOW,
         string=String('Comment', MULTI_LINE)),
    # The Orvex code of a part is its own block container's, the unit the game runs.
    Part('IfOrvex', 171, SCRIPT,
         link1=Link('Orvex condition', BLOCK_CONTAINERS, control=BLOCK, owned=True),
         integer3=Integer('Else if', CHECK, 0, 1)),
    Part('ExecOrvex', 172, SCRIPT,
         link1=Link('Orvex code', BLOCK_CONTAINERS, control=BLOCK, owned=True)),
    Part('WaitonNarrationText', 173, TEXT_AND_SOUND),
    Part('ResetGame', 174, GAME,
         link1=Link('Action after the reset', ACTIONS)),
    Part('RunActionPart', 175, SCRIPT,
         link1=Link('Action part', ACTION_PARTS)),
    Part('ChangeCharacterInteractionPosition', 176, CHARACTER,
         link1=Link('Character', CHARACTERS),
         link2=Link('From object', SCENE_OBJECTS),
         point=Point('Interaction position', CHARACTER_POSITION),
         integer3=Integer('Direction', DIRECTION, -1, 359)),
    Part('IfStringEq', 177, FLOW,
         link1=Link('Value', VALUES),
         link2=Link('Compare with value', VALUES),
         integer3=Integer('Else if', CHECK, 0, 1),
         string=String('Compare with text', LINE)),
    Part('IfCharacterIsCurrentOutfit', 178, CHARACTER,
         link1=Link('Character', CHARACTERS),
         link2=Link('Outfit', OUTFITS),
         integer3=Integer('Else if', CHECK, 0, 1)),
]


def attr(text):
    return (str(text).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def element(out, depth, tag, name, attributes, children=()):
    pairs = "".join(f' {key}="{attr(value)}"' for key, value in attributes)
    out.append("\t" * depth + f'<{tag} name="{attr(name)}"{pairs}>')
    for child in children:
        out.append("\t" * (depth + 1) + f'<listitem name="{attr(child)}">')
        out.append("\t" * (depth + 1) + "</listitem>")
    out.append("\t" * depth + f"</{tag}>")


def boolean(value):
    return "true" if value else "false"


def integers_use(part):
    assert not (part.point and (part.integer1 or part.integer2)), part.name
    assert part.integer1 or not part.integer2, part.name
    return 1 if part.point else 3 if part.integer2 else 2 if part.integer1 else 0


def write_part(out, part):
    out.append(f'\t\t<actionpart name="{attr(part.name)}" id="{part.id}" group="{attr(part.group)}">')
    for name in ("link1", "link2"):
        link = getattr(part, name)
        element(out, 3, "link", name, [("use", boolean(link)), ("label", link.label if link else ""),
                                       ("control", link.control if link else 0)])
    point = part.point
    element(out, 3, "integers", "integers",
            [("use", integers_use(part)), ("useint3", boolean(part.integer3)),
             ("pointlabel", point.label if point else ""), ("pointdialog", point.dialog if point else SCENE_POINT)])
    for name in ("integer1", "integer2", "integer3"):
        integer = getattr(part, name) or Integer("", SPIN, 0, 0)
        element(out, 3, "integer", name,
                [("label", integer.label), ("control", integer.control), ("min", integer.min),
                 ("max", integer.max), ("init", integer.init)], integer.options)
    path = part.path
    element(out, 3, "path", "path", [("use", boolean(path)), ("label", path.label if path else ""),
                                     ("filter", path.filter if path else PICTURE)])
    string = part.string or String("", 0)
    element(out, 3, "string", "string", [("use", string.use), ("label", string.label), ("link", string.link)],
            string.options)
    out.append("\t\t</actionpart>")


TEMPLATES = """\t<Structure name="Groups">
\t\t<Structure name="group">
\t\t</Structure>
\t</Structure>
\t<Structure name="ActionParts">
\t\t<Structure name="actionpart">
\t\t\t<Attribute name="id" type="int"/>
\t\t\t<Attribute name="group" type="string"/>
\t\t\t<Structure name="link">
\t\t\t\t<Attribute name="use" type="bool"/>
\t\t\t\t<Attribute name="label" type="string"/>
\t\t\t\t<Attribute name="control" type="int"/>
\t\t\t</Structure>
\t\t\t<Structure name="integers">
\t\t\t\t<Attribute name="use" type="int"/>
\t\t\t\t<Attribute name="useint3" type="bool"/>
\t\t\t\t<Attribute name="pointlabel" type="string"/>
\t\t\t\t<Attribute name="pointdialog" type="int"/>
\t\t\t</Structure>
\t\t\t<Structure name="integer">
\t\t\t\t<Attribute name="label" type="string"/>
\t\t\t\t<Attribute name="control" type="int"/>
\t\t\t\t<Attribute name="min" type="int"/>
\t\t\t\t<Attribute name="max" type="int"/>
\t\t\t\t<Attribute name="init" type="int"/>
\t\t\t\t<Structure name="listitem">
\t\t\t\t</Structure>
\t\t\t</Structure>
\t\t\t<Structure name="path">
\t\t\t\t<Attribute name="use" type="bool"/>
\t\t\t\t<Attribute name="label" type="string"/>
\t\t\t\t<Attribute name="filter" type="int"/>
\t\t\t</Structure>
\t\t\t<Structure name="string">
\t\t\t\t<Attribute name="use" type="int"/>
\t\t\t\t<Attribute name="label" type="string"/>
\t\t\t\t<Attribute name="link" type="string"/>
\t\t\t\t<Structure name="listitem">
\t\t\t\t</Structure>
\t\t\t</Structure>
\t\t</Structure>
\t</Structure>"""


def action_parts_xml():
    out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
           "<!-- The action parts the editor offers: per command id its group and which of the part's",
           "     fields (two links, three integers, a path, a string) its page shows, with their captions.",
           "     Written by tools/make_action_part_data.py. -->",
           "<Structures>", TEMPLATES, '\t<Groups name="Groups">']
    for group in GROUPS:
        out += [f'\t\t<group name="{attr(group)}">', "\t\t</group>"]
    out += ["\t</Groups>", '\t<ActionParts name="ActionParts">']
    for part in PARTS:
        write_part(out, part)
    out += ["\t</ActionParts>", "</Structures>"]
    return "\n".join(out) + "\n"


def text(value):
    return value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def link_rules(field_name, slot):
    out = [f'  <Field value="{field_name}">']
    for part in sorted(PARTS, key=lambda p: p.id):
        link = getattr(part, slot)
        if not link:
            continue
        owner = r"\eActionParts(VActionPartCommand=%d)" % part.id
        out += [f'    <ObjFilterPair parentLink="{int(link.owned)}">',
                f"      <ObjFilter>{text(owner)}</ObjFilter>",
                "      <ObjFilterArray>"]
        out += [f"        <ObjFilter>{text(target)}</ObjFilter>" for target in link.targets]
        out += ["      </ObjFilterArray>", "    </ObjFilterPair>"]
    out.append("  </Field>")
    return out


def valid_links_xml(current):
    """The file's other rules stay; the action-part fields that close it are written anew."""
    start = current.find('  <Field value="ActionPartLink">')
    assert start >= 0, "validlinks.xml lacks its ActionPartLink field"
    out = link_rules("ActionPartLink", "link1") + link_rules("ActionPartAltLink", "link2")
    return current[:start] + "\n".join(out) + "\n</ValidLinks>\n"


def main():
    """With --check, writes nothing and fails when a file differs from what the table gives."""
    ids = [part.id for part in PARTS]
    assert len(ids) == len(set(ids)), "two definitions share a command id"
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "xml")
    parts_path = os.path.join(folder, "actionParts.xml")
    rules_path = os.path.join(folder, "validlinks.xml")
    with open(rules_path, encoding="utf-8") as current:
        rules = valid_links_xml(current.read())
    wanted = {parts_path: action_parts_xml(), rules_path: rules}
    if "--check" in sys.argv[1:]:
        stale = []
        for path, content in wanted.items():
            with open(path, encoding="utf-8") as current:
                if current.read() != content:
                    stale.append(os.path.basename(path))
        if stale:
            print("differs from tools/make_action_part_data.py: " + ", ".join(stale))
        return 1 if stale else 0
    for path, content in wanted.items():
        with open(path, "w", encoding="utf-8") as out:
            out.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
