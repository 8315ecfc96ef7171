// Where a bomber blows up: a fireball, sparks and smoke with a flash of light.
{
 "extends": "BlastBurst",
 "name": "BomberBlast"
}
