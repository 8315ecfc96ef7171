// A freeze area: at once it freezes everything within its radius but the one who made it, and it
// goes away a moment later.
{
 "name": "FreezeArea",
 "components": [
  {"type": "MagicFreezeScript", "explosionRadius": 3, "freezeTime": 3},
  {"type": "AutoDestroyScript", "timeToDestroy": 0.5}
 ]
}
