// Run by app_copies.sh as renamed copies of xbrun.exe: the title the executable's name gives
// and the whole path in ExeName, then the document type ".xbcopy" registered for this copy
// (the script reads the keys back with "wine reg query").
PROCEDURE Main()
   ? Application:Title
   ? Application:ExeName
   Application:RegisterDocument("xbcopy", "Copy test document")
RETURN
