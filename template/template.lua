-- The starter project of "New game from the template": a first scene to build on, showing the
-- template's room, the game's first scene, and a first character standing in it, without which
-- the game neither builds nor starts. The template's pictures are already in the project's
-- "graphics" folder when this runs. The game's screen is the room's size, so that the whole room
-- is seen.
function CreateTemplate()
  local scene = createObject(eScenes)
  setName(scene, "Start")
  scene:setValue(VSceneSprite, createSprite("graphics\\room.png"))
  game:setValue(VGameFirstScene, scene)
  game:setValue(VGameWindowResolution, {x=1280, y=720})
  local player = createObject(eCharacters)
  setName(player, "Player")
  player:setValue(VCharacterScene, scene)
  player:setValue(VCharacterPosition, {x=640, y=620})
  -- Where the character stands is the editor's alone; the game places it from its start.
  player:setValue(VCharacterStartScene, scene)
  player:setValue(VCharacterStartPos, {x=640, y=620})
  game:setValue(VGameFirstCharacter, player)
end
