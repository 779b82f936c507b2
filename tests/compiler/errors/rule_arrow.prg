// error: 2:1: #xtranslate: expected '=>' between the match pattern and the result
#xtranslate TRY(<x>) Try(<x>)
