// The axe needs no bullet of its own: the blow is struck by the weapon; this stands in its place.
{"name": "AxeBlow", "components": [{"type": "AutoDestroyScript", "timeToDestroy": 0.1}]}
