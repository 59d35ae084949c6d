parade_march.ogg:Parade March
airfield_waltz.ogg:Airfield Waltz
evening_hymn.ogg:Evening Hymn
hangar_swing.ogg:Hangar Swing
