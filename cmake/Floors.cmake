# The floors of the source tree, from the ground up. Each `orvanta_floor`
# names a folder and the folders its files may include from besides its
# own; an include of any other folder's file fails the build
# (cmake/CheckFloors.cmake). Includes name the file alone, so a file is
# placed by the folder that holds it.
#
# files -> core -> models, teamdata -> ui -> the faces -> pagesheets -> detail
# -> app; the safe file helpers (files) sit under the widget framework too.
# The data library (core, models, teamdata) holds no widget code; the faces
# may use one another; the widget extension and its host sit beside the app.
set(ORVANTA_FLOOR_FOLDERS)
macro(orvanta_floor folder)
  list(APPEND ORVANTA_FLOOR_FOLDERS "${folder}")
  set("ORVANTA_FLOOR_${folder}" ${ARGN})
endmacro()

set(data orvanta/core orvanta/models orvanta/teamdata)
set(faces orvanta/boards orvanta/football orvanta/menubar orvanta/officials
          orvanta/teams orvanta/players orvanta/calendar orvanta/search)

orvanta_floor(orvanta/files)
orvanta_floor(widgetkit orvanta/files)
orvanta_floor(orvanta/core orvanta/files)
orvanta_floor(orvanta/models orvanta/core orvanta/teamdata widgetkit)
orvanta_floor(orvanta/teamdata orvanta/core orvanta/models)
orvanta_floor(orvanta/ui ${data})
foreach(face IN LISTS faces)
  orvanta_floor(${face} ${data} orvanta/ui ${faces})
endforeach()
orvanta_floor(orvanta/pagesheets ${data} orvanta/ui ${faces})
orvanta_floor(orvanta/detail ${data} orvanta/ui ${faces} orvanta/pagesheets)
orvanta_floor(orvanta/app ${data} orvanta/ui ${faces} orvanta/pagesheets orvanta/detail widgetkit)
orvanta_floor(widgets ${data} orvanta/ui ${faces} widgetkit)
orvanta_floor(widgets/plugin widgets widgetkit)
orvanta_floor(widgetkit/host widgetkit orvanta/core orvanta/ui)
