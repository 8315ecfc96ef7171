// One chunk block of the voxel world, sixteen cubes across and the world's height.
{
  "name": "Block",
  "components": [{
    "type": "BlockScript",
    "solidTemplate": "CubeSolid",
    "transparentTemplate": "CubeTransparent",
    "waterTemplate": "CubeWater"
  }]
}
