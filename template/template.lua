-- The starter project of "New game from the template": a first scene to build on, showing the
-- template's room, and the game's first scene. The template's pictures are already in the
-- project's "graphics" folder when this runs.
function CreateTemplate()
  local scene = createObject(eScenes)
  setName(scene, "Start")
  scene:setValue(VSceneSprite, createSprite("graphics\\room.png"))
  game:setValue(VGameFirstScene, scene)
end
