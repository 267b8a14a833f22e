-- The starter project of "New game from the template": a first scene to build on. The
-- template's pictures are already in the project's "graphics" folder when this runs.
function CreateTemplate()
  local scene = createObject(eScenes)
  setName(scene, "Start")
end
