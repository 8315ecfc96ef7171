// A ladder: its cell climbs.
{
  "extends": "LadderModel",
  "name": "Ladder",
  "layer": 13,
  "components": [{"type": "ItemPropsScript", "@type": 20, "phys": 4, "placeType": 2}, {"type": "GameMapItem"}]
}
