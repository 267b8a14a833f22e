-- The starter project of "New game from the template": a first game that can be played. The
-- template's room is the first scene, with a floor to walk on; the first character stands in it
-- and walks, in each of the four directions, where the player clicks; a lamp in the room answers
-- a click with a line the character says. The template's pictures are already in the project's
-- "graphics" folder when this runs. The game's screen is the room's size, so that the whole room
-- is seen.
function CreateTemplate()
  local scene = createObject(eScenes)
  setName(scene, "Start")
  scene:setValue(VSceneSprite, createSprite("graphics\\room.png"))
  game:setValue(VGameFirstScene, scene)
  game:setValue(VGameWindowResolution, {x=1280, y=720})

  -- The floor below the wall is where the character walks.
  local floor = createObject(eWaySystems, scene, VSceneWaySystems)
  setName(floor, "Floor")
  floor:setValue(VWaySystemBorder, {{x=40, y=520}, {x=1240, y=520}, {x=1240, y=700}, {x=40, y=700}})
  scene:setValue(VSceneCurrentWaySystem, floor)

  local player = createObject(eCharacters)
  setName(player, "Player")
  player:setValue(VCharacterScene, scene)
  player:setValue(VCharacterPosition, {x=640, y=620})
  -- Where the character stands is the editor's alone; the game places it from its start.
  player:setValue(VCharacterStartScene, scene)
  player:setValue(VCharacterStartPos, {x=640, y=620})
  local font = game:getLink(VGameObjectFont)
  if not font:isEmpty() then player:setValue(VCharacterFont, font) end
  game:setValue(VGameFirstCharacter, player)

  -- Each direction of the new outfit gets its pictures: four steps to walk, one to stand.
  local outfit = player:getLink(VCharacterCurrentOutfit)
  local function frame(name)
    return {path="graphics\\" .. name .. ".png", position={x=0, y=0}, pause=-1}
  end
  for _, walk in ipairs(outfit:getLinks(VOutfitWalkAnimations)) do
    local steps = {}
    for step = 1, 4 do steps[step] = frame("hero-walk-" .. walk:getName() .. "-" .. step) end
    walk:setValue(VAnimationSprites, steps)
    walk:setValue(VAnimationCenter, {x=32, y=146})
  end
  for _, stand in ipairs(outfit:getLinks(VOutfitStandingAnimations)) do
    stand:setValue(VAnimationSprites, {frame("hero-" .. stand:getName())})
    stand:setValue(VAnimationCenter, {x=32, y=146})
  end

  -- One thing to click: the lamp, which the character walks to and speaks about.
  local lamp = createObject(eObjects, scene, VSceneObjects)
  setName(lamp, "Lamp")
  local picture = createObject(eSprites, lamp, VObjectSprite)
  picture:setValue(VSpriteSprite, {path="graphics\\lamp.png", position={x=540, y=330}, pause=-1})
  lamp:setValue(VObjectPolygon, {{x=540, y=330}, {x=620, y=330}, {x=620, y=530}, {x=540, y=530}})
  lamp:setValue(VObjectPosition, {x=580, y=560})
  local click = createObject(eActions, lamp, VObjectActions)
  click:setValue(VActionExecutionType, 7)
  local say = createObject(eActionParts, click, VActionActionParts)
  say:setValue(VActionPartCommand, 23)
  say:setValue(VActionPartAltLink, player)
  createObject(eTexts, say, VActionPartLink)
  say:setTextStr(VActionPartLink, "A warm light. Now this room needs a story.")
end
