^outer^ and ^inner^ÿinnerÿline one
line twoÿouterÿbefore ^inner^ after
^inner^