// A charge of the charge gun: it sets a block of TNT, the shooter's, on the first surface ahead of the muzzle, and is gone.
{
 "name": "ChargeShot",
 "components": [
  {
   "type": "MagicNetworkInst",
   "resourceName": "TNT"
  }
 ]
}
