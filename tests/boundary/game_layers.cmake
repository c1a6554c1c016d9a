# The game subsystems, lowest first, and the others each one may include and link. Used by
# src/game/CMakeLists.txt for the link lines and by check_boundary.cmake for the includes.
#
# A subsystem may only use ones listed before it, so the list cannot hold a circle. Where a lower
# subsystem must call back into a higher one, it defines a small interface that the higher one
# implements (game/driving/car_users.h, game/race/rewind_events.h).
#
# A new subsystem: add its name to SKID_GAME_SUBSYSTEMS, a SKID_GAME_USES_<name> line, and a
# src/game/<name>/CMakeLists.txt calling skid_game_subsystem(<name> sources...).
set(SKID_GAME_SUBSYSTEMS state race driving scoring stunts pickups garage paint traffic rewards menu)

set(SKID_GAME_USES_state "")
set(SKID_GAME_USES_race state)
set(SKID_GAME_USES_driving state race)
set(SKID_GAME_USES_scoring state race driving)
set(SKID_GAME_USES_stunts state race driving)
set(SKID_GAME_USES_pickups state race driving)
set(SKID_GAME_USES_garage state race)
set(SKID_GAME_USES_paint state race garage)
set(SKID_GAME_USES_traffic state race driving)
set(SKID_GAME_USES_rewards state)
set(SKID_GAME_USES_menu state race driving stunts pickups garage rewards)
